/*
 * Opens an XML table and records the reason when that fails. The constructor leaves problem_ empty
 * on success, which is what ok() tests, and ReadInt then serves row readers one attribute at a
 * time.
 */
#include "core/XmlTable.h"

#include <algorithm>

#include "core/RecordText.h"

namespace plumbline {

// text_ is a view in which Line() counts newlines later, so the caller's buffer must outlive the
// table.
XmlTable::XmlTable(std::string_view text, const std::string& rootName) : text_(text) {
    const pugi::xml_parse_result parsed = doc_.load_buffer(text.data(), text.size());
    if (!parsed) {
        problemLine_ = LineAt(text, parsed.offset);
        problem_ = std::string("not valid XML: ") + parsed.description();
        return;
    }
    root_ = doc_.child(rootName.c_str());
    if (!root_) {
        const pugi::xml_node found = doc_.document_element();
        problemLine_ = Line(found);
        problem_ = "the root element is '" + std::string(found.name()) + "', expected '" + rootName + "'";
    }
}

int XmlTable::LineAt(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::optional<std::string> XmlTable::ReadInt(const pugi::xml_node& row, const char* name, int& out) {
    const pugi::xml_attribute attr = row.attribute(name);
    if (!attr) return std::string("attribute '") + name + "' is missing";
    const std::optional<int> value = RecordText::ParseInt(attr.value());
    if (!value) return std::string("attribute '") + name + "' = '" + attr.value() + "' is not a decimal integer";
    // Written only on success; after a problem the caller's value is unchanged.
    out = *value;
    return std::nullopt;
}

}  // namespace plumbline
