/*
 * Decides whether a link may be opened, returning false at the first rule broken. Length,
 * characters and percent escapes are checked over the whole text; after that a market link only
 * needs something behind its scheme, while an https link has its host and port examined. The path,
 * query and fragment get no further check.
 */
#include "engine/app/Application.h"

#include <cstring>

namespace engine {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters a URI may carry literally (RFC 3986 unreserved, reserved and '%'); everything
// else, spaces and control characters included, must arrive percent-escaped.
bool IsUriChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero of its list, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

bool IsOpenableLink(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!IsUriChar(url[i])) return false;
        // Both hex digits must lie inside the text: "a%41" passes, "a%4" is refused.
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    constexpr std::string_view https = "https://", market = "market://";
    if (url.starts_with(market)) return url.size() > market.size();
    if (!url.starts_with(https)) return false;
    // The host: letters, digits, '-' and '.', optionally a port; no user part that could disguise it.
    std::string_view rest = url.substr(https.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    // Without a path, query or fragment hostEnd is npos and substr takes all the rest.
    std::string_view authority = rest.substr(0, hostEnd);
    std::string_view host = authority;
    // In "user:pw@host" the port would be "pw@host", which fails the digit test; in "user@host"
    // the '@' fails the host test.
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // Five digits at most keep number at or below 99999, so the sum cannot overflow.
        if (port.empty() || port.size() > 5) return false;
        long number = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        if (number == 0 || number > 65535) return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!IsHostChar(c)) return false;
    return true;
}

} // namespace engine
