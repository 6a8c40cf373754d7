/*
 * Turns marked-up text into a tree of elements in one recursive pass over a private copy of the
 * input. Parse drops the old tree, fills m_buffer and starts ParseContent, which appends a child
 * per recognised opening tag and calls itself for the content. Elements hold bare pointers into
 * m_buffer rather than copies of their names, so they are usable only until the next Parse or
 * Clear, or the document's end. Text is not decoded in this pass: GetText does that on demand from
 * the recorded positions.
 */
#include "files/xml_reader.h"

#include <cstring>

namespace {
// Deeper nesting than this is not found in real files; it is skipped so that a hostile file
// cannot exhaust the stack.
constexpr int kMaxDepth = 256;

bool IsNameEnd(char c) {
    return c == '\t' || c == ' ' || c == '/' || c == '>' || c == '\0';
}

// Asked by both ParseContent and GetText, so the two scans treat '&' alike within the same
// element.
bool KeepsEntities(const XMLElement* element) {
    return std::strcmp(element->GetName(), "registrationweb") == 0;
}

// First position at or after p holding c, or end.
const char* FindChar(const char* p, const char* end, char c) {
    while (p < end && *p != c)
        ++p;
    return p;
}
} // namespace

XMLElement::XMLElement(const char* name) : m_name(name) {}

XMLElement::~XMLElement() {
    // Siblings and children are released one by one: a long list or a deep tree must not
    // recurse through the destructors.
    std::vector<std::unique_ptr<XMLElement>> pending;
    if (m_firstChild)
        pending.push_back(std::move(m_firstChild));
    if (m_nextSibling)
        pending.push_back(std::move(m_nextSibling));
    while (!pending.empty()) {
        // Both links are moved out before this element dies at the end of the loop body, so its
        // own destructor finds nothing to walk.
        std::unique_ptr<XMLElement> element = std::move(pending.back());
        pending.pop_back();
        if (element->m_firstChild)
            pending.push_back(std::move(element->m_firstChild));
        if (element->m_nextSibling)
            pending.push_back(std::move(element->m_nextSibling));
    }
}

// Ownership runs as a chain: the parent owns the first child and a sibling owns the next one.
// m_lastChild is a bare pointer that spares a walk to the end and keeps file order.
void XMLElement::AppendChild(std::unique_ptr<XMLElement> child) {
    XMLElement* raw = child.get();
    if (m_lastChild)
        m_lastChild->m_nextSibling = std::move(child);
    else
        m_firstChild = std::move(child);
    m_lastChild = raw;
}

XMLElement* XMLElement::FindChild(const char* name) const {
    for (XMLElement* e = m_firstChild.get(); e; e = e->m_nextSibling.get()) {
        if (std::strcmp(e->m_name, name) == 0)
            return e;
    }
    return nullptr;
}

XMLElement* XMLElement::FindNext(const char* name) const {
    for (XMLElement* e = m_nextSibling.get(); e; e = e->m_nextSibling.get()) {
        if (std::strcmp(e->m_name, name) == 0)
            return e;
    }
    return nullptr;
}

const std::string& XMLElement::GetText() {
    // An empty m_text counts as not yet decoded, so an element without text is scanned again on a
    // later call.
    if (!m_text.empty() || m_selfClosing || !m_contentStart)
        return m_text;
    const bool keepEntities = KeepsEntities(this);
    const XMLElement* child = m_firstChild.get();
    const char* p = m_contentStart;
    const char* end = m_end ? m_end : m_contentStart;
    while (p < end) {
        // Children are in file order, so comparing with one pending child is enough. The p + 1
        // fallback guarantees progress.
        if (child && p == child->m_start) {
            p = child->m_end > p ? child->m_end : p + 1;
            child = child->m_nextSibling.get();
            continue;
        }
        const char c = *p;
        // A '<' that does not start the pending child ends the text: normally the element's own
        // closing tag.
        if (c == '<' || c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            ++p;
            continue;
        }
        // The length excludes the semicolon: "&lt;" gives 3. Other entities add nothing and are
        // dropped, and an '&' with no ';' after it ends the text.
        if (c == '&' && !keepEntities) {
            const char* semi = FindChar(p, end, ';');
            const size_t len = static_cast<size_t>(semi - p);
            if (len == 3 && std::strncmp(p, "&lt", 3) == 0)
                m_text += '<';
            else if (len == 3 && std::strncmp(p, "&gt", 3) == 0)
                m_text += '>';
            else if (len == 4 && std::strncmp(p, "&amp", 4) == 0)
                m_text += '&';
            p = semi < end ? semi + 1 : end;
            continue;
        }
        m_text += c;
        ++p;
    }
    return m_text;
}

XMLDocument::XMLDocument() : XMLElement("XMLDocument") {}

XMLDocument::~XMLDocument() = default;

void XMLDocument::Clear() {
    // Drop the elements before the text they point into.
    std::unique_ptr<XMLElement> children = std::move(m_firstChild);
    children.reset();
    m_lastChild = nullptr;
    m_text.clear();
    m_buffer.clear();
    m_start = m_contentStart = m_end = nullptr;
}

bool XMLDocument::Parse(const char* begin, const char* end) {
    // Clearing comes first, so a rejected range also leaves the document empty.
    Clear();
    if (!begin || end < begin)
        return false;
    m_buffer.assign(begin, end);
    // The extra terminator lies outside textEnd; it ends a name that runs up to the last byte of
    // the input.
    m_buffer.push_back('\0');
    const char* text = m_buffer.data();
    const char* textEnd = text + (m_buffer.size() - 1);
    m_contentStart = text;
    m_end = textEnd;
    ParseContent(this, text, textEnd, 0);
    return m_firstChild != nullptr;
}

const char* XMLDocument::ParseContent(XMLElement* element, const char* p, const char* end,
                                      int depth) {
    // The buffer is ours; names are cut in place by writing their terminator.
    char* base = m_buffer.data();
    auto writable = [base, this](const char* q) { return base + (q - m_buffer.data()); };
    const bool keepEntities = KeepsEntities(element);

    while (p < end) {
        const char c = *p;
        // Jumps the same stretch as GetText, so no child is recorded inside an entity.
        if (c == '&' && !keepEntities) {
            const char* semi = FindChar(p, end, ';');
            p = semi < end ? semi + 1 : end;
            continue;
        }
        if (c != '<') {
            ++p;
            continue;
        }
        if (p + 1 < end && p[1] == '/') {
            const char* name = p + 2;
            const char* nameEnd = name;
            while (nameEnd < end && !IsNameEnd(*nameEnd))
                ++nameEnd;
            // The '>' is looked up before the terminator is written, because in "</a>" the
            // terminator replaces that very '>'.
            const char* gt = FindChar(nameEnd, end, '>');
            const char* after = gt < end ? gt + 1 : end;
            if (nameEnd < end)
                *writable(nameEnd) = '\0';
            if (std::strcmp(name, element->m_name) == 0) {
                element->m_end = after;
                return after;
            }
            // A closing tag with another name is ignored. In "<a><b></a>" the element b skips
            // "</a>" and both run to the end of the text.
            p = after;
            continue;
        }
        if (p + 1 < end && (p[1] == '?' || p[1] == '!')) {
            const char* gt = FindChar(p, end, '>');
            p = gt < end ? gt + 1 : end;
            continue;
        }
        const char* name = p + 1;
        const char* nameEnd = name;
        while (nameEnd < end && !IsNameEnd(*nameEnd))
            ++nameEnd;
        const char* gt = FindChar(nameEnd, end, '>');
        if (gt >= end)
            return end; // a tag cut off by the end of the file
        // Must be tested before the name is cut: in "<a/>" the terminator overwrites the '/'.
        const bool selfClosing =
            (gt > p && gt[-1] == '/') || (gt - 1 > p && gt[-1] == ' ' && gt[-2] == '/');
        *writable(nameEnd) = '\0';
        if (depth >= kMaxDepth || name == nameEnd) {
            p = gt + 1;
            continue;
        }
        auto child = std::make_unique<XMLElement>(name);
        XMLElement* raw = child.get();
        raw->m_start = p;
        raw->m_contentStart = gt + 1;
        element->AppendChild(std::move(child));
        if (selfClosing) {
            raw->m_selfClosing = true;
            raw->m_end = gt + 1;
            p = gt + 1;
            continue;
        }
        // Holds unless the recursive call finds the matching closing tag and sets the real end.
        raw->m_end = end;
        p = ParseContent(raw, gt + 1, end, depth + 1);
    }
    return end;
}
