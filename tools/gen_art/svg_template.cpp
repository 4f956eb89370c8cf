/*
 * Turns SVG text holding ${...} placeholders into plain text, and reads the attributes of a root
 * svg tag. Style loading flattens the JSON groups into "c." and "m." variables; nothing here
 * merges them into the map that ExpandTemplate searches, so its caller must supply them there.
 * ExpandTemplate calls itself for nested names, variable values and fragments, and passes
 * arithmetic to Evaluate and world points to IsoPoint. No state is kept between calls.
 */
#include "tools/gen_art/svg_template.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <sstream>

#include "tools/gen_art/art_error.h"

namespace tools::art {
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes and line endings as they are on disk. `who` is the file the error is
// reported against, which for a fragment is the including file.
std::string ReadText(const fs::path& p, const std::string& who) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ArtError(who, "cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int LineOf(const std::string& text, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}


// ${=expr}: + - * / and parentheses over decimal numbers, for coordinates worked out from
// template variables. Throws std::invalid_argument on anything else.
struct Expr {
    // Held by reference, so the string must outlive the Expr. All three parsing methods advance
    // the one cursor i.
    const std::string& t;
    std::size_t i = 0;
    void Space() {
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    }
    double Atom() {
        Space();
        if (i < t.size() && t[i] == '(') {
            ++i;
            const double v = Sum();
            Space();
            if (i >= t.size() || t[i] != ')') throw std::invalid_argument("missing )");
            ++i;
            return v;
        }
        // The sign applies to a whole Atom, so signs may repeat and may precede parentheses:
        // "-(2+3)" gives -5.
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
            const bool neg = t[i++] == '-';
            const double v = Atom();
            return neg ? -v : v;
        }
        std::size_t used = 0;
        // stod reads the longest number at the cursor and reports its length in `used`; it throws
        // when no number starts there, which also covers an empty expression.
        const double v = std::stod(t.substr(i), &used);
        i += used;
        return v;
    }
    // Loops instead of recursing on the right so that equal operators group from the left: 8/2*3
    // is 12.
    double Product() {
        double v = Atom();
        for (;;) {
            Space();
            if (i < t.size() && t[i] == '*') { ++i; v *= Atom(); }
            else if (i < t.size() && t[i] == '/') {
                ++i;
                const double d = Atom();
                // Floating-point division would not throw by itself; infinity or NaN would end up
                // as text in the SVG.
                if (d == 0) throw std::invalid_argument("division by zero");
                v /= d;
            } else return v;
        }
    }
    // Precedence comes from taking whole Products as operands: in 2+3*4 the second operand is
    // already 12, giving 14.
    double Sum() {
        double v = Product();
        for (;;) {
            Space();
            if (i < t.size() && t[i] == '+') { ++i; v += Product(); }
            else if (i < t.size() && t[i] == '-') { ++i; v -= Product(); }
            else return v;
        }
    }
};

std::string Number(double v) {
    // Values that would round to zero become plain 0 first, otherwise -0.001 would print as "-0".
    if (std::fabs(v) < 0.005) v = 0;
    // The two fixed decimals guarantee a dot, so stripping zeros cannot eat into the integer part:
    // 100.00 becomes "100." and then "100", 2.50 becomes "2.5".
    std::string s = fmt::format("{:.2f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

double Evaluate(const std::string& expr) {
    Expr e{expr};
    const double v = e.Sum();
    e.Space();
    // Sum stops at the first character it cannot use, so without this check "2 3" would quietly
    // count as 2.
    if (e.i != expr.size()) throw std::invalid_argument("unexpected \"" + expr.substr(e.i) + "\"");
    return v;
}

std::array<double, 2> IsoPoint(double x, double y, double z) {
    // Camera pitch 45, yaw 135 (it stands at -x, +z): +x runs left and up the screen (away),
    // +z left and down (nearer), height straight up.
    constexpr double k = 0.70710678 * kIsoPixelsPerUnit, half = 0.5 * kIsoPixelsPerUnit;
    // SVG y grows downwards, so height is subtracted. With k about 45.25 and half 32, (1,0,0)
    // lands at (-45.25, -32) and (0,1,0) at (0, -45.25).
    return {-k * (x + z), -half * x - k * y + half * z};
}

namespace {
}  // namespace

Style Style::FromJson(const nlohmann::json& j, const std::string& file) {
    Style s;
    s.text = j.dump();
    if (!j.is_object()) throw ArtError(file, "style must be a JSON object");
    for (const char* group : {"colors", "metrics"}) {
        if (!j.contains(group)) continue;
        const auto& g = j.at(group);
        if (!g.is_object()) throw ArtError(file, std::string("\"") + group + "\" must be an object");
        const std::string prefix = group[0] == 'c' ? "c." : "m.";
        for (auto it = g.begin(); it != g.end(); ++it) {
            // Numbers are stored as their JSON text, so a metric can be pasted into an expression
            // like any other variable.
            if (it->is_string())
                s.vars[prefix + it.key()] = it->get<std::string>();
            else if (it->is_number())
                s.vars[prefix + it.key()] = it->dump();
            else
                throw ArtError(file, "\"" + it.key() + "\" must be a string or a number");
        }
    }
    return s;
}

Style Style::Load(const fs::path& file) {
    const std::string text = ReadText(file, file.string());
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ArtError(file.string(), e.what());
    }
    Style s = FromJson(j, file.string());
    // Replaces the re-serialised dump set by FromJson with the text as read, so a change of
    // whitespace alone also changes it.
    s.text = text;
    return s;
}

std::string ExpandTemplate(const std::string& text, const Vars& vars, const fs::path& libDir,
                           const std::string& file, int depth) {
    // Names, values and fragments each use up a level. A variable whose value refers to itself
    // therefore ends here instead of recursing without end.
    if (depth > 8) throw ArtError(file, "placeholders nest too deep (an include or variable loop?)");
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find("${", i);
        if (at == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, at - i);
        // Find the matching brace: names may hold placeholders themselves (${c.Tier${n}}).
        std::size_t end = at + 2;
        // Only "${" opens a level, while any "}" closes one. A newline ends the search, so a
        // placeholder must fit on one line.
        for (int open = 1; end < text.size(); ++end) {
            if (text[end] == '\n') break;
            if (text[end] == '{' && text[end - 1] == '$') ++open;
            if (text[end] == '}' && --open == 0) break;
        }
        if (end >= text.size() || text[end] != '}')
            throw ArtError(file, "line " + std::to_string(LineOf(text, at)) + ": unterminated placeholder");
        // The name is expanded before its kind is decided, so expressions receive variables as
        // pasted text: with w = 30, "=${w}/2" becomes "=30/2", or 15. A value such as 10+5 needs
        // parentheses around the placeholder.
        const std::string name = ExpandTemplate(text.substr(at + 2, end - at - 2), vars, libDir, file, depth + 1);
        const std::string where = "line " + std::to_string(LineOf(text, at)) + ": ";
        if (name.rfind("=", 0) == 0 || name.rfind("iso:", 0) == 0) {
            const bool iso = name[0] == 'i';
            const std::string body = name.substr(iso ? 4 : 1);
            try {
                if (!iso) {
                    out += Number(Evaluate(body));
                } else {
                    std::vector<double> v;
                    std::size_t from = 0;
                    for (;;) {
                        const std::size_t comma = body.find(',', from);
                        v.push_back(Evaluate(body.substr(from, comma == std::string::npos ? comma : comma - from)));
                        if (comma == std::string::npos) break;
                        from = comma + 1;
                    }
                    if (v.size() != 3) throw std::invalid_argument("needs x,y,z");
                    const auto p = IsoPoint(v[0], v[1], v[2]);
                    out += Number(p[0]) + "," + Number(p[1]);
                }
            } catch (const std::exception& e) {
                throw ArtError(file, where + "cannot work out ${" + name + "}: " + e.what());
            }
        } else if (name.rfind("include:", 0) == 0) {
            // ${include:path name=value ...}: the fragment sees these variables besides the caller's.
            std::istringstream words(name.substr(8));
            std::string path, word;
            words >> path;
            // A copy, so arguments override the caller's variables for this fragment and whatever
            // it includes, but not for the text after it.
            Vars local = vars;
            while (words >> word) {
                const std::size_t eq = word.find('=');
                if (eq == std::string::npos || eq == 0)
                    throw ArtError(file, where + "fragment argument \"" + word + "\" must be name=value");
                local[word.substr(0, eq)] = word.substr(eq + 1);
            }
            // Normalising first folds inner ".." parts, so a path that climbs out, such as
            // a/../../b, shows it in its first component.
            const fs::path rel = fs::path(path).lexically_normal();
            if (rel.empty() || rel.is_absolute() || *rel.begin() == "..")
                throw ArtError(file, where + "fragment " + path + " must lie inside the shared folder");
            const fs::path inc = libDir / rel;
            if (!fs::is_regular_file(inc)) throw ArtError(file, where + "no fragment " + inc.string());
            // Errors inside the fragment are reported with its own path and line numbers.
            out += ExpandTemplate(ReadText(inc, file), local, libDir, inc.string(), depth + 1);
        } else {
            auto it = vars.find(name);
            if (it == vars.end())
                throw ArtError(file, "line " + std::to_string(LineOf(text, at)) + ": unknown placeholder ${" + name + "}");
            out += ExpandTemplate(it->second, vars, libDir, file, depth + 1);
        }
        i = end + 1;
    }
    return out;
}

std::map<std::string, std::string> RootAttributes(const std::string& svgText) {
    std::map<std::string, std::string> attrs;
    std::size_t pos = 0;
    // Skip the XML declaration, comments and processing instructions before <svg.
    for (;;) {
        pos = svgText.find('<', pos);
        if (pos == std::string::npos) return attrs;
        if (svgText.compare(pos, 4, "<svg") == 0) break;
        // Comments are skipped whole, since one may itself contain "<svg".
        if (svgText.compare(pos, 4, "<!--") == 0) {
            pos = svgText.find("-->", pos);
            if (pos == std::string::npos) return attrs;
        }
        ++pos;
    }
    const std::size_t close = svgText.find('>', pos);
    if (close == std::string::npos) return attrs;
    const std::string tag = svgText.substr(pos + 4, close - pos - 4);
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '/')) ++i;
        const std::size_t eq = tag.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = tag.substr(i, eq - i);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        std::size_t q = eq + 1;
        while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
        // Malformed markup ends the loop, and the attributes read so far are returned without an
        // error.
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) break;
        // The closing quote must match the opening one, so the other kind may appear inside a
        // value.
        const std::size_t qend = tag.find(tag[q], q + 1);
        if (qend == std::string::npos) break;
        attrs[key] = tag.substr(q + 1, qend - q - 1);
        i = qend + 1;
    }
    return attrs;
}

}  // namespace tools::art
