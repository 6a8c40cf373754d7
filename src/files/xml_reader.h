#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A small, lenient XML reader: element names and the text between tags, nothing else.
// Attributes are ignored, unknown constructs are skipped, and a file that is not well formed
// yields whatever elements could be recognised.
class XMLElement {
public:
    explicit XMLElement(const char* name);
    virtual ~XMLElement();
    XMLElement(const XMLElement&) = delete;
    XMLElement& operator=(const XMLElement&) = delete;

    const char* GetName() const { return m_name; }
    // The first child with this name (names are compared case-sensitively), or null.
    XMLElement* FindChild(const char* name) const;
    // The next sibling with this name, or null.
    XMLElement* FindNext(const char* name) const;
    XMLElement* GetFirstChild() const { return m_firstChild.get(); }
    XMLElement* GetNextSibling() const { return m_nextSibling.get(); }
    // The element's own text: child elements are jumped over, line breaks dropped, entities
    // decoded (except inside "registrationweb"). Cached after the first call.
    const std::string& GetText();

protected:
    friend class XMLDocument;
    void AppendChild(std::unique_ptr<XMLElement> child);

    const char* m_name;
    const char* m_start = nullptr;        // the opening '<'
    const char* m_contentStart = nullptr; // just after the opening tag's '>'
    const char* m_end = nullptr;          // just after the closing tag
    bool m_selfClosing = false;
    std::string m_text;
    std::unique_ptr<XMLElement> m_nextSibling;
    std::unique_ptr<XMLElement> m_firstChild;
    XMLElement* m_lastChild = nullptr;
};

class XMLDocument : public XMLElement {
public:
    XMLDocument();
    ~XMLDocument() override;

    // Replaces any previous content with the elements of [begin, end). True when at least one
    // top-level element was found.
    bool Parse(const char* begin, const char* end);
    void Clear();

private:
    const char* ParseContent(XMLElement* element, const char* p, const char* end, int depth);

    std::vector<char> m_buffer;
};
