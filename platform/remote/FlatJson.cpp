/*
 * Turns the text of one flat JSON object into a map from member name to value text, or into a
 * message giving the first problem and its byte offset. Parse drives a Reader, a cursor over the
 * text whose methods each consume what they recognise and move the shared position forward. A
 * method that fails records the reason through Fail and returns false, and Parse then gives up
 * without returning the members read so far. Nesting is refused, so there is no recursion and
 * input depth cannot exhaust the stack.
 */
#include "platform/remote/FlatJson.h"

#include <cctype>

namespace {

struct Reader {
    std::string_view s;
    std::size_t i = 0;
    std::string error;

    // Keeps only the first message, so the innermost cause survives when callers fail in turn.
    // Returning false lets a caller write `return Fail(...)`.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what + " at offset " + std::to_string(i);
        return false;
    }
    void Space() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }
    // Skips whitespace even when the character does not match, so a failed Eat may still move the
    // position, though never past a significant character.
    bool Eat(char c) {
        Space();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Appends a code point in one to four bytes: the lead byte carries the length and the top
    // bits, each further byte six bits. For example 0x20AC becomes E2 82 AC.
    static void PutUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Reads exactly four hex digits, shifting the earlier ones up by four bits each time. The
    // length is checked once at the start, so the loop can index freely.
    bool Hex4(unsigned& cp) {
        if (i + 4 > s.size()) return Fail("short \\u escape");
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= static_cast<unsigned>(c - 'A' + 10);
            else
                return Fail("bad \\u escape");
        }
        return true;
    }
    // Appends to `out` without clearing it, so callers pass an empty string. Bytes from 0x80 up
    // are copied unchanged, which passes UTF-8 text through without validating it.
    bool String(std::string& out) {
        Space();
        if (i >= s.size() || s[i] != '"') return Fail("expected a string");
        ++i;
        while (i < s.size()) {
            char c = s[i++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte has nothing to escape; leaving the loop reports the
            // string as unterminated.
            if (i >= s.size()) break;
            char e = s[i++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {  // a surrogate pair
                        unsigned lo = 0;
                        if (i + 2 > s.size() || s[i] != '\\' || s[i + 1] != 'u')
                            return Fail("lone surrogate");
                        i += 2;
                        // When Hex4 itself fails, its own message is the one kept, because Fail
                        // ignores later ones.
                        if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return Fail("bad surrogate pair");
                        // Each half supplies ten bits. For D83D and DE00 this is 0x10000 + (0x3D
                        // << 10) + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Fail("lone surrogate");
                    }
                    PutUtf8(out, cp);
                    break;
                }
                default:
                    return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }
    // Compares only the word's own length and does not look at what follows. In `truex` the word
    // matches and Parse then stops at the `x`, expecting a comma or brace.
    bool Word(std::string_view w) {
        if (s.substr(i, w.size()) != w) return false;
        i += w.size();
        return true;
    }
    // Checks the shape of the number but converts nothing, so `-1.50e3` is returned exactly as
    // written, with no rounding or range limit.
    bool Number(std::string& out) {
        std::size_t start = i;
        if (i < s.size() && s[i] == '-') ++i;
        auto digits = [&] {
            std::size_t d = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            // False when no digit was consumed, which rejects `1.`, `-` and `2e+`.
            return i > d;
        };
        if (!digits()) return Fail("bad number");
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (!digits()) return Fail("bad number");
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            if (!digits()) return Fail("bad number");
        }
        out = std::string(s.substr(start, i - start));
        return true;
    }
    // Chooses the reader from the first significant character. The end-of-text check must come
    // first, since the code below indexes that character.
    bool Value(std::string& out) {
        Space();
        if (i >= s.size()) return Fail("expected a value");
        char c = s[i];
        if (c == '"') return String(out);
        if (c == '{' || c == '[') return Fail("nested objects and arrays are not supported");
        if (Word("true")) {
            out = "true";
            return true;
        }
        if (Word("false")) {
            out = "false";
            return true;
        }
        if (Word("null")) {
            out = "";
            return true;
        }
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number(out);
        return Fail("expected a value");
    }
};

}  // namespace

std::optional<std::map<std::string, std::string>> FlatJson::Parse(std::string_view text, std::string* error) {
    Reader r{text};
    std::map<std::string, std::string> out;
    auto fail = [&]() -> std::optional<std::map<std::string, std::string>> {
        if (error) *error = r.error.empty() ? "malformed JSON" : r.error;
        return std::nullopt;
    };
    if (!r.Eat('{')) {
        r.Fail("expected '{'");
        return fail();
    }
    // An empty object is accepted here because the loop below insists on at least one member. For
    // the same reason a trailing comma fails: the next key is then missing.
    if (!r.Eat('}')) {
        do {
            std::string key, value;
            if (!r.String(key)) return fail();
            if (!r.Eat(':')) {
                r.Fail("expected ':'");
                return fail();
            }
            if (!r.Value(value)) return fail();
            // A repeated key overwrites the earlier value, so the last one wins.
            out[key] = value;
        } while (r.Eat(','));
        if (!r.Eat('}')) {
            r.Fail("expected ',' or '}'");
            return fail();
        }
    }
    r.Space();
    // Whatever follows the closing brace, other than whitespace, makes the whole text invalid.
    if (r.i != text.size()) {
        r.Fail("text after the object");
        return fail();
    }
    return out;
}
