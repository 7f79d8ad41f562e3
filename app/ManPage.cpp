/*
 * Rewrites the help text as a troff manual page. Paragraphs cuts the text at blank lines,
 * ManPageFromHelp takes the usage line off the front, and each remaining paragraph goes to
 * WriteList or WriteProse, as IsList decides. Text from the help passes through Escaped one line
 * at a time, because troff treats the start of a line specially.
 */
#include "app/ManPage.h"

#include <sstream>
#include <vector>

namespace kw {
namespace {

using Paragraph = std::vector<std::string>;

// `out` keeps a last paragraph to append to, and a new one is opened only when that one has lines,
// so several blank lines in a row count as one. Dropping an empty last one means no returned
// paragraph is empty, which the calls to front() rely on.
std::vector<Paragraph> Paragraphs(const std::string& text) {
    std::vector<Paragraph> out(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(' ') == std::string::npos) {
            if (!out.back().empty()) out.emplace_back();
        } else {
            out.back().push_back(line);
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// troff reads a backslash as an escape, a hyphen as a breakable dash, and a
// line that begins with a dot or a quote as a request.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // "\&" prints nothing but keeps the dot or quote from being first. It goes in after the loop,
    // which would otherwise escape its backslash.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first line alone decides for the whole paragraph.
bool IsList(const Paragraph& paragraph) { return paragraph.front().starts_with("  "); }

// "  --frames N   stop after ..." opens an item: a term, two or more blanks, its
// text; a line indented further carries the text on.
void WriteList(const Paragraph& paragraph, std::ostringstream& out) {
    size_t textColumn = std::string::npos;
    for (const std::string& line : paragraph) {
        const bool carriesOn = line.starts_with("   ") && textColumn != std::string::npos &&
                               line.find_first_not_of(' ') >= textColumn;
        if (carriesOn) {
            out << Escaped(Trimmed(line)) << '\n';
            continue;
        }
        // The search starts past the two-blank indent. In "  --frames N           stop after" the
        // gap is at column 12 and the text at column 23, so later lines indented to 23 or more
        // carry it on.
        const size_t gap = line.find("  ", 2);
        const std::string term = Trimmed(line.substr(0, gap));
        out << ".TP\n\\fB" << Escaped(term) << "\\fR\n";
        if (gap == std::string::npos) {
            textColumn = std::string::npos;
            continue;
        }
        textColumn = line.find_first_not_of(' ', gap);
        out << Escaped(Trimmed(line.substr(textColumn))) << '\n';
    }
}

void WriteProse(const Paragraph& paragraph, std::ostringstream& out) {
    out << ".PP\n";
    for (const std::string& line : paragraph) out << Escaped(Trimmed(line)) << '\n';
}

}  // namespace

std::string ManPageFromHelp(const std::string& help, const std::string& date) {
    std::vector<Paragraph> paragraphs = Paragraphs(help);
    std::ostringstream out;
    out << ".TH KETTLEWICK 6 \"" << date << "\" \"Kettlewick\" \"Games\"\n";
    size_t next = 0;
    std::string usage;
    if (next < paragraphs.size() && paragraphs[next].front().starts_with("Usage: ")) {
        // Skips the 7 characters of "Usage: ". Further lines of this paragraph are dropped.
        usage = paragraphs[next].front().substr(7);
        ++next;
    }
    out << ".SH NAME\nkettlewick \\- a 3D workout game\n";
    if (!usage.empty()) {
        const size_t blank = usage.find(' ');
        out << ".SH SYNOPSIS\n.B " << Escaped(usage.substr(0, blank)) << '\n';
        if (blank != std::string::npos) out << Escaped(usage.substr(blank + 1)) << '\n';
    }
    out << ".SH DESCRIPTION\n";
    // The first list gets the OPTIONS heading and is closed by USAGE; later lists only start a new
    // paragraph.
    bool optionsWritten = false;
    for (; next < paragraphs.size(); ++next) {
        const Paragraph& paragraph = paragraphs[next];
        if (IsList(paragraph)) {
            if (!optionsWritten) out << ".SH OPTIONS\n";
            else out << ".PP\n";
            WriteList(paragraph, out);
            if (!optionsWritten) out << ".SH USAGE\n";
            optionsWritten = true;
        } else {
            WriteProse(paragraph, out);
        }
    }
    return out.str();
}

}  // namespace kw
