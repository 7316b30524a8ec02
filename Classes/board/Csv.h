#pragma once
// The small table reader of the level files: rows of text cells split at a separator, with double-quoted cells.
//
// It is not a general CSV reader. A quote opens a quoted cell only at the start of an empty cell; one met inside a
// cell starts a verbatim run up to the next quote, so JSON in a cell keeps its quotes when they are balanced. A line
// break pads the row before it to the width of the first row (the last row of the text is not padded), and a leading
// separator on a row gives one empty cell, not two.

#include <map>
#include <string>
#include <vector>

namespace game {

class Csv {
public:
    using Row = std::vector<std::string>;

    Csv() = default;
    Csv(const std::string& text, char separator) : Csv(text, true, separator) {}
    Csv(const std::string& text, bool header, char separator);
    explicit Csv(std::vector<Row> rows, bool header = true);
    Csv(std::vector<Row> rows, Row header);

    const Row& header() const { return header_; }
    const std::vector<Row>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    char separator() const { return separator_; }

    // Removes the column whose header cell is the name.
    void erase(const std::string& name);
    void erase_column(std::size_t i);
    void erase_row(std::size_t i);
    // Header cell -> cell of row i; empty past the last row, empty text past the end of a short row.
    std::map<std::string, std::string> map(std::size_t i) const;
    // Header and rows joined by the separator, one line each, unquoted.
    std::string to_string(char separator) const;

private:
    void parse(const std::string& text);

    Row header_;
    std::vector<Row> rows_;
    char separator_ = ',';
};

} // namespace game
