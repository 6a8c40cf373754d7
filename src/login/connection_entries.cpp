/*
 * Turns the connection and subconnection elements of the client information into entries for the
 * list window. Each loader fills an empty list and leaves a filled one alone, so repeated calls
 * don't add duplicates. Once the elements are found, the result tells whether the list is to be
 * shown, not whether it has entries.
 */
#include "login/connection_entries.h"

#include "app/client_info.h"
#include "files/xml_reader.h"

namespace {

std::string ChildText(XMLElement* element, const char* name) {
    XMLElement* child = element->FindChild(name);
    return child ? child->GetText() : std::string();
}

ConnectionEntry EntryOf(XMLElement* element) {
    ConnectionEntry entry;
    entry.display = ChildText(element, "display");
    entry.balloon = ChildText(element, "balloon");
    return entry;
}

bool ListShown() {
    return g_hideAccountList == 0;
}

} // namespace

bool LoadConnectionEntries(std::vector<ConnectionEntry>& list) {
    if (!list.empty())
        return ListShown();
    XMLElement* root = GetClientInfoRoot();
    if (!root)
        return false;
    XMLElement* connection = root->FindChild("connection");
    if (!connection)
        return false;
    for (; connection; connection = connection->FindNext("connection"))
        list.push_back(EntryOf(connection));
    return ListShown();
}

bool LoadSubConnectionEntries(std::vector<ConnectionEntry>& list, int index) {
    // The index is not looked at when the list is filled; the caller must empty it before asking
    // for another connection.
    if (!list.empty())
        return ListShown();
    XMLElement* root = GetClientInfoRoot();
    if (!root)
        return false;
    XMLElement* connection = root->FindChild("connection");
    for (int i = 0; connection && i < index; ++i)
        connection = connection->FindNext("connection");
    // An index below 0 or past the last connection leaves the list empty.
    if (!connection || index < 0)
        return ListShown();
    XMLElement* sub = connection->FindChild("subconnection");
    if (!sub) {
        list.push_back(EntryOf(connection));
        return ListShown();
    }
    for (; sub; sub = sub->FindNext("subconnection"))
        list.push_back(EntryOf(sub));
    return ListShown();
}
