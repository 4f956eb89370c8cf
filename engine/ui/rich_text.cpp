/*
 * Turns label markup into a flat list of styled spans in one pass. A stack holds the open tags,
 * and plain text gathers in a buffer that becomes a span when a tag opens or closes, styled by the
 * stack at that moment. A known tag that is misused drops the work and gives the whole text back
 * as one plain span. Stripping runs the same pass, so both agree on what is markup.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace engine::ui {

namespace {

struct Open {
    enum Kind { ColorTag, SizeTag, BoldTag, ItalicTag } kind;
    Color color;
    int size = 0;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<TextSpan> ParseRichText(const std::string& text) {
    std::vector<TextSpan> out;
    std::vector<Open> stack;
    std::string cur;
    // Must run before the stack changes, since the gathered text belongs to the tags open so far.
    // The stack is walked from the outside in, so with a size of 20 nested in a size of 10, the
    // inner text gets 20.
    auto flush = [&] {
        if (cur.empty()) return;
        TextSpan s;
        s.text = std::move(cur);
        cur.clear();
        for (const Open& o : stack) {
            if (o.kind == Open::ColorTag) s.color = o.color;
            else if (o.kind == Open::SizeTag) s.size = o.size;
            else if (o.kind == Open::BoldTag) s.bold = true;
            else s.italic = true;
        }
        out.push_back(std::move(s));
    };
    auto raw = [&] { return std::vector<TextSpan>{TextSpan{text, {}, {}, false, false}}; };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            cur += text[i++];
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string::npos) {
            cur += text.substr(i);
            break;
        }
        const std::string body = text.substr(i + 1, close - i - 1);
        const bool closing = !body.empty() && body[0] == '/';
        const std::string inner = closing ? body.substr(1) : body;
        const std::size_t eq = inner.find('=');
        const std::string name = Lower(inner.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : Unquote(inner.substr(eq + 1));
        Open::Kind kind;
        if (name == "color") kind = Open::ColorTag;
        else if (name == "size") kind = Open::SizeTag;
        else if (name == "b") kind = Open::BoldTag;
        else if (name == "i") kind = Open::ItalicTag;
        else {  // not markup: keep the '<' as text
            // Only the '<' is taken, so a real tag before the next '>' is still found on the
            // following steps.
            cur += text[i++];
            continue;
        }
        if (closing) {
            // Tags must close in reverse order of opening, and a closing tag may not carry an '='.
            if (!value.empty() || eq != std::string::npos || stack.empty() || stack.back().kind != kind) return raw();
            flush();
            stack.pop_back();
        } else {
            Open o{kind, Color::white(), 0};
            if (kind == Open::ColorTag) {
                auto c = ColorUtility::ParseHtmlString(value);
                if (!c) return raw();
                o.color = *c;
            } else if (kind == Open::SizeTag) {
                // Four characters at most keep std::stoi from overflowing, and the digit test
                // below also rules out signs.
                if (value.empty() || value.size() > 4) return raw();
                for (char ch : value)
                    if (!std::isdigit(static_cast<unsigned char>(ch))) return raw();
                o.size = std::stoi(value);
                if (o.size <= 0) return raw();
            } else if (eq != std::string::npos) {
                return raw();
            }
            flush();
            stack.push_back(o);
        }
        i = close + 1;
    }
    if (!stack.empty()) return raw();
    flush();
    return out;
}

std::string StripRichText(const std::string& text) {
    std::string s;
    for (const TextSpan& sp : ParseRichText(text)) s += sp.text;
    return s;
}

}  // namespace engine::ui
