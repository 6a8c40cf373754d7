// Tagged runs and link mark-up from arbitrary text: the tag reader and the link finder never
// read past the text, and what they hand back is made of the text's own bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/controls/string_element.h"
#include "ui/framework/text_viewer_links.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UIString element;
    element.ParseTag(text);
    if (element.GetText().size() > size || element.GetPicture().size() > size ||
        element.m_link.size() > size || element.m_font.size() > size)
        std::abort();
    const std::string terminated = text.c_str(); // the finder reads up to the first zero
    std::vector<TextViewerLine> links;
    CollectUrlLinks(terminated.c_str(), links);
    CollectNaviLinks(terminated.c_str(), links);
    for (const TextViewerLine& link : links)
        if (link.offset < 0 || size_t(link.offset) > size || link.text.size() > size ||
            link.info.size() > size)
            std::abort();
    return 0;
}
