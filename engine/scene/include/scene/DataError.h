/*
 * Carries a data-file problem as an exception: the full message is built once, while file, line
 * and field stay separately readable.
 */
#pragma once
// A problem in a data file, located by file, line and field.
#include <stdexcept>
#include <string>

namespace pl {

class DataError : public std::runtime_error {
public:
    // The base class is initialised first, so Format sees the strings before they are moved from.
    DataError(std::string file, int line, std::string field, const std::string& what)
        : std::runtime_error(Format(file, line, field, what)),
          file_(std::move(file)), line_(line), field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }  // 1-based; 0 when unknown
    const std::string& field() const { return field_; }

    static std::string Format(const std::string& file, int line, const std::string& field,
                              const std::string& what) {
        std::string s = file;
        if (line > 0) s += ":" + std::to_string(line);
        s += ": ";
        if (!field.empty()) s += "field '" + field + "': ";
        return s + what;
    }

private:
    std::string file_;
    int line_;
    std::string field_;
};

}  // namespace pl
