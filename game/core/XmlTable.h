#pragma once
// The opening steps every XML data table shares: parse the document, find its root element, and
// turn node offsets into line numbers for problems. Readers keep their own row rules.
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace plumbline {

class XmlTable {
public:
    // Parses `text` and looks for the root element `rootName`; ok() tells whether both held.
    XmlTable(std::string_view text, const std::string& rootName);

    bool ok() const { return problem_.empty(); }
    // Why the document could not be opened, and the line it was found on (when !ok()).
    const std::string& problem() const { return problem_; }
    int problemLine() const { return problemLine_; }

    pugi::xml_node root() const { return root_; }
    // The 1-based line of `node` in the text, 0 when unknown.
    int Line(const pugi::xml_node& node) const { return LineAt(text_, node.offset_debug()); }

    // The 1-based line of byte `offset` of `text`, 0 for a negative offset.
    static int LineAt(std::string_view text, ptrdiff_t offset);
    // Reads the decimal integer attribute `name` of `row` into `out`, or says why it is not one.
    static std::optional<std::string> ReadInt(const pugi::xml_node& row, const char* name, int& out);

private:
    std::string_view text_;
    pugi::xml_document doc_;
    pugi::xml_node root_;
    std::string problem_;
    int problemLine_ = 0;
};

}  // namespace plumbline
