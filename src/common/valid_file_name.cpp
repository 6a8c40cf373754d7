/*
 * Overwrites reserved punctuation in a name, leaving its length unchanged.
 */
#include "common/valid_file_name.h"

#include <cstring>

void MakeValidFileName(std::string& name) {
    for (char& c : name) {
        // strchr would also find the terminating null, so null bytes are excluded first.
        if (c != '\0' && std::strchr("\"*/:<>?\\|", c))
            c = '_';
    }
}
