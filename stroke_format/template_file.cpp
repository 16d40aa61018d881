#include "template_file.h"

#include <cstring>
#include <map>
#include <string_view>

#include "description_alphabet.h"
#include "format_limits.h"
#include "record_container.h"

bool HasTemplateMagic(const uint8_t *bytes, size_t size) {
    return size >= kTemplateMagicSize && memcmp(bytes, kTemplateMagic, kTemplateMagicSize) == 0;
}

size_t TemplateLength(const uint8_t *p, size_t size, uint32_t n) {
    if (size < 3 || p[0] == 0 || p[1] == 0) {
        return 0;
    }
    EntryView view = ScanEntry(std::string_view(reinterpret_cast<const char *>(p), size));
    uint32_t descriptions = 0;
    for (std::string_view letters = view.descriptions; !letters.empty(); descriptions++) {
        size_t length = DescriptionLength(letters);
        if (DescriptionCodeCount(letters.substr(0, length)) > kMaxDescriptionCodes) {
            return 0;
        }
        letters.remove_prefix(length);
    }
    size_t at = view.size;
    if (descriptions != n || at >= size || p[at] != 0) {
        return 0;
    }
    at++;
    if (size - at < size_t{4} * n) {
        return 0;
    }
    return at + size_t{4} * n;
}

std::string EncodeTemplates(const std::vector<CharacterTemplate> &templates) {
    std::map<uint32_t, std::string> bodies;
    for (const auto &t : templates) {
        std::string &body = bodies[static_cast<uint32_t>(t.ends.size())];
        body += EncodeEntry(t.entry);
        body.push_back('\0');
        for (const auto &e : t.ends)
            body.append(e.begin(), e.end());
    }
    std::string out = kTemplateMagic;
    for (const auto &[n, body] : bodies)
        AppendRecord(out, n, body);
    AppendTerminator(out);
    return out;
}
