/*
 * Reads text into rows of cells with a state machine that handles one character at a time.
 * prepared() first trims the text and unifies its line breaks, then parse() appends to the last
 * cell of the last row, creating either when it is missing. With a header, the constructor moves
 * the first row out of rows_, so row indexes in the other methods count from the first data row.
 */
#include "Classes/board/Csv.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// QuoteInQuoted means that a quote was just met inside a quoted cell; the next character tells
// whether it closed the cell or was the first half of a doubled quote.
enum class State { Plain, Quoted, QuoteInQuoted, Verbatim };

constexpr char kQuote = '"';
constexpr char kLineBreak = '\n';

std::string prepared(const std::string& text) {
    // The parameter is unsigned because std::isspace is undefined for negative values, which bytes
    // of non-ASCII text can have as plain char.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    std::string out;
    // For text of white space only, first is the end and last the beginning, so the length
    // computed below would be negative.
    if (first >= last)
        return out;
    out.reserve(static_cast<std::size_t>(last - first));
    for (auto it = first; it != last; ++it) {
        // Drops a carriage return only in front of a line feed; a lone one stays in its cell.
        if (*it == '\r' && it + 1 != last && *(it + 1) == kLineBreak)
            continue;
        out.push_back(*it);
    }
    return out;
}

} // namespace

Csv::Csv(const std::string& text, bool header, char separator) : separator_(separator) {
    parse(text);
    if (header && !rows_.empty()) {
        header_ = std::move(rows_.front());
        rows_.erase(rows_.begin());
    }
}

Csv::Csv(std::vector<Row> rows, bool header) : rows_(std::move(rows)) {
    if (header && !rows_.empty()) {
        header_ = std::move(rows_.front());
        rows_.erase(rows_.begin());
    }
}

Csv::Csv(std::vector<Row> rows, Row header) : header_(std::move(header)), rows_(std::move(rows)) {}

void Csv::parse(const std::string& source) {
    const std::string text = prepared(source);
    State state = State::Plain;
    auto lastRow = [this]() -> Row& {
        if (rows_.empty())
            rows_.emplace_back();
        return rows_.back();
    };
    auto lastCell = [&]() -> std::string& {
        Row& row = lastRow();
        if (row.empty())
            row.emplace_back();
        return row.back();
    };
    auto newRow = [this] { rows_.emplace_back(); };

    for (char ch : text) {
        switch (state) {
        case State::Plain:
            if (ch == separator_) {
                lastRow().emplace_back();
            } else if (ch == kLineBreak) {
                // Only short rows are changed: after a first row of 3 cells, a row of 2 gains one
                // empty cell and a row of 4 keeps all its cells.
                if (!rows_.empty() && rows_.back().size() < rows_.front().size())
                    rows_.back().resize(rows_.front().size());
                newRow();
            } else if (ch == kQuote) {
                // The cell x"a,b" holds text when its quote comes, so the quotes stay and the
                // comma does not split it. The cell "a,b" starts with its quote, so it loses the
                // quotes and becomes a,b.
                bool opens = rows_.empty() || rows_.back().empty() || rows_.back().back().empty();
                std::string& cell = lastCell();
                if (opens) {
                    state = State::Quoted;
                } else {
                    cell.push_back(ch);
                    state = State::Verbatim;
                }
            } else {
                lastCell().push_back(ch);
            }
            break;
        // Separators and line breaks are ordinary text in this state, so one cell can span several
        // lines.
        case State::Quoted:
            if (ch == kQuote)
                state = State::QuoteInQuoted;
            else
                lastCell().push_back(ch);
            break;
        case State::QuoteInQuoted:
            if (ch == separator_) {
                lastRow().emplace_back();
                state = State::Plain;
            } else if (ch == kLineBreak) {
                newRow();
                state = State::Plain;
            } else if (ch == kQuote) {
                // A doubled quote stands for one: "a""b" is read as a"b.
                lastCell().push_back(kQuote);
                state = State::Quoted;
            } else {
                state = State::Plain;
            }
            break;
        case State::Verbatim:
            lastCell().push_back(ch);
            if (ch == kQuote)
                state = State::Plain;
            break;
        }
    }
}

void Csv::erase(const std::string& name) {
    auto it = std::find(header_.begin(), header_.end(), name);
    if (it != header_.end())
        erase_column(static_cast<std::size_t>(it - header_.begin()));
}

void Csv::erase_column(std::size_t i) {
    // The header sets the valid range, so a table without one loses no column here. Rows too short
    // to reach the column stay as they are.
    if (i >= header_.size())
        return;
    header_.erase(header_.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& row : rows_)
        if (i < row.size())
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(i));
}

void Csv::erase_row(std::size_t i) {
    if (i < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::map<std::string, std::string> Csv::map(std::size_t i) const {
    std::map<std::string, std::string> out;
    if (i >= rows_.size())
        return out;
    // When two columns share a name, the later one wins.
    for (std::size_t c = 0; c < header_.size(); ++c)
        out[header_[c]] = c < rows_[i].size() ? rows_[i][c] : std::string();
    return out;
}

std::string Csv::to_string(char separator) const {
    std::string out;
    auto line = [&](const Row& row) {
        // No break is written while the output is still empty, so a table without a header does
        // not begin with a blank line.
        if (!out.empty())
            out.push_back(kLineBreak);
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out.push_back(separator);
            out += row[c];
        }
    };
    line(header_);
    for (const auto& row : rows_)
        line(row);
    return out;
}

} // namespace game
