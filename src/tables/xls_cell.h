#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

// One cell value of a sheet's grid. Narrow texts are bytes of the active code page.
class XlsCell {
public:
    enum Type : int { kEmpty = 0, kInteger = 1, kDouble = 2, kText = 3, kWideText = 4 };

    int GetType() const { return m_type; }

    bool GetInt(int32_t& out) const;
    int32_t AsInt() const;
    bool GetDouble(double& out) const;
    double AsDouble() const;
    bool GetText(std::string& out) const;
    // The checked copy beside AsWideText, which is what the table manager reads.
    bool GetWideText(std::u16string& out) const;
    const std::string& AsText() const { return m_text; }
    const std::u16string& AsWideText() const { return m_wideText; }

    // 0 to 500,000,000 stays an integer; any other value becomes its decimal text.
    void SetInt(int32_t v);
    void SetDouble(double v);
    void SetText(const std::string& s);
    void SetWideText(const std::u16string& s);
    void Clear();

    // Characters of a text cell's text.
    size_t TextLength() const;
    // Integers, doubles and narrow texts; empty and wide-text cells write nothing.
    void Print(std::ostream& out) const;

private:
    int m_type = kEmpty;
    int32_t m_int = 0;
    double m_double = 0;
    std::string m_text;
    std::u16string m_wideText;
};
