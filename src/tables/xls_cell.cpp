/*
 * Holds one value as a type tag beside a field for each kind, and converts between kinds on
 * reading. A setter changes the tag and the field it names; a getter tests the tag and, for a kind
 * it cannot give, returns false and leaves the output alone, which AsInt and AsDouble turn into
 * zero. Number setters can leave old text in the string fields, so the tag alone tells what the
 * cell holds.
 */
#include "tables/xls_cell.h"

#include <cstdio>

#include "common/code_page.h"
#include "tables/table_text.h"

namespace {

// The number a text starts with: white space, an optional sign, digits; 0 when there is none.
int32_t LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i++] - '0');
        // Stopping at 2147483648 keeps long digit runs from overflowing and leaves room for the
        // lowest negative: "-9999999999" ends as -2147483648.
        if (value > int64_t{INT32_MAX} + 1)
            value = int64_t{INT32_MAX} + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

} // namespace

bool XlsCell::GetInt(int32_t& out) const {
    switch (m_type) {
    case kInteger:
        out = m_int;
        return true;
    case kDouble:
        // The negated range test also sends NaN to the clamp, where it gives INT32_MIN;
        // 2147483647.9 still passes and truncates to 2147483647.
        if (!(m_double > -2147483649.0 && m_double < 2147483648.0))
            out = m_double > 0 ? INT32_MAX : INT32_MIN;
        else
            out = static_cast<int32_t>(m_double);
        return true;
    case kText:
        out = LeadingNumber(m_text);
        return true;
    default:
        return false;
    }
}

int32_t XlsCell::AsInt() const {
    int32_t value = 0;
    return GetInt(value) ? value : 0;
}

// Text is not parsed here, though GetInt reads "12" as 12.
bool XlsCell::GetDouble(double& out) const {
    if (m_type == kDouble) {
        out = m_double;
        return true;
    }
    if (m_type == kInteger) {
        out = m_int;
        return true;
    }
    return false;
}

double XlsCell::AsDouble() const {
    double value = 0;
    return GetDouble(value) ? value : 0;
}

bool XlsCell::GetText(std::string& out) const {
    if (m_type != kText)
        return false;
    out = m_text;
    return true;
}

bool XlsCell::GetWideText(std::u16string& out) const {
    if (m_type != kWideText)
        return false;
    out = m_wideText;
    return true;
}

void XlsCell::SetInt(int32_t v) {
    // The unsigned cast tests both bounds at once: -1 becomes 4294967295 and goes on to the text
    // form.
    if (static_cast<uint32_t>(v) <= 500000000u) {
        m_type = kInteger;
        m_int = v;
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    m_type = kText;
    m_text = text;
    m_wideText.clear();
}

void XlsCell::SetDouble(double v) {
    m_type = kDouble;
    m_double = v;
}

void XlsCell::SetText(const std::string& s) {
    if (s.empty()) {
        Clear();
        return;
    }
    m_type = kText;
    m_text = s;
    m_wideText.clear();
}

void XlsCell::SetWideText(const std::u16string& s) {
    if (s.empty()) {
        Clear();
        return;
    }
    m_type = kWideText;
    m_wideText = s;
    m_text.clear();
}

void XlsCell::Clear() {
    m_type = kEmpty;
    m_text.clear();
    m_wideText.clear();
}

size_t XlsCell::TextLength() const {
    if (m_type == kText)
        return code_page::CharCount(table_text::ActiveCodePage(), m_text);
    // Wide text is counted in UTF-16 units, so a surrogate pair is two.
    if (m_type == kWideText)
        return m_wideText.size();
    return 0;
}

void XlsCell::Print(std::ostream& out) const {
    switch (m_type) {
    case kInteger:
        out << m_int;
        break;
    case kDouble:
        out << m_double;
        break;
    case kText:
        out << m_text;
        break;
    default:
        break;
    }
}
