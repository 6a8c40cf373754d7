// A second file with its own copies of the link tags.
#include "ui/framework/link_tags.h"

const char* const* OtherFileLinkTags() {
    return g_linkTagTexts;
}
