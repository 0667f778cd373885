/*
 * Builds AWS Signature Version 4 signatures for S3 requests, either as three request headers or as
 * a presigned address. SignS3RequestAt and S3PresignUrlAt run the same pipeline. S3CanonicalPath
 * and AwsCanonicalQuery give the encoded path and query. AwsCanonicalRequest joins them with the
 * headers, AwsStringToSign hashes the result, and AwsSignature takes its HMAC under a key that
 * AwsSigningKey derives from the secret, the scope date and the region. Both take the time as an
 * argument, so a fixed AwsRequestTime gives repeatable signatures. SignS3Request instead reads the
 * shared signing clock, which SetAwsClock replaces under a mutex.
 */
#include "exchange/aws_s3_signing.h"

#include "exchange/aws_s3_crypto.h"
#include "exchange/aws_s3_error.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace orva::exchange {

namespace {

// Used three ways: as the first line of the string to sign, at the start of the Authorization
// header and as the X-Amz-Algorithm value.
constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";
constexpr std::string_view kDefaultDomain = "amazonaws.com";
// Must name exactly the headers SignS3RequestAt puts in canonicalHeaders, lower-case, in the same
// sorted order, separated by ';'.
constexpr std::string_view kSignedHeaders = "host;x-amz-content-sha256;x-amz-date";

// Guards signingClock only while it is copied; the copy is called outside the lock.
std::mutex clockMutex;
// Empty until SetAwsClock stores a function; empty means the system clock.
AwsClock signingClock;

// Every byte outside this set is percent-encoded, '/' included, so a key's slashes must be split
// off before encoding.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The cast to unsigned char keeps UTF-8 bytes above 0x7F from reaching std::tolower as negative
// values, which is undefined behaviour.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Concatenates with no separator; string_view parts let literals and strings mix.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

/// Parses "scheme://host[:port][/]" of a configured endpoint.
S3Endpoint parseEndpoint(const std::string& endpoint) {
    // Each failed check throws this same error, which quotes the whole configured text.
    const auto invalid = [&endpoint] {
        return AwsS3Error("La dirección del almacenamiento de archivos no es válida: \"" +
                          endpoint + "\". Debe tener la forma http(s)://servidor[:puerto].");
    };
    const auto separator = endpoint.find("://");
    if (separator == std::string::npos)
        throw invalid();
    S3Endpoint result;
    result.scheme = lowered(endpoint.substr(0, separator));
    if (result.scheme != "http" && result.scheme != "https")
        throw invalid();
    std::string host = endpoint.substr(separator + 3);
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    // Rejects any path, query, fragment, user part or space, so what remains is only host[:port].
    if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos)
        throw invalid();
    // The Host header leaves out the scheme's default port, so the signature must too.
    const std::string defaultPort = result.scheme == "https" ? ":443" : ":80";
    if (host.size() > defaultPort.size() &&
        host.compare(host.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
        host.resize(host.size() - defaultPort.size());
    // The same lower-cased host goes into the signed host header and the URL, so the two agree.
    result.host = lowered(host);
    return result;
}

// "AccessKey/scopeDate/region/s3/aws4_request", used in both the Authorization header and
// X-Amz-Credential.
std::string credentialOf(const TAwsCreds& creds, const AwsRequestTime& time) {
    return creds.AccessKey + "/" + AwsCredentialScope(time.scopeDate, creds.Region);
}

// Path and query must already be in their encoded canonical form, so the address is exactly what
// was signed.
std::string addressOf(const S3Endpoint& endpoint, std::string_view path,
                      std::string_view canonicalQuery) {
    std::string url = joined({endpoint.scheme, "://", endpoint.host, path});
    if (!canonicalQuery.empty())
        url += joined({"?", canonicalQuery});
    return url;
}

} // namespace

void SetAwsClock(AwsClock clock) {
    std::lock_guard lock(clockMutex);
    signingClock = std::move(clock);
}

// One reading both ways: the header date and the scope date come from a single time, so they
// cannot straddle midnight.
AwsRequestTime AwsRequestTimeNow() {
    AwsClock clock;
    {
        std::lock_guard lock(clockMutex);
        // Copying under the lock means a concurrent SetAwsClock cannot destroy the function while
        // it runs, and a slow clock never holds the mutex.
        clock = signingClock;
    }
    return AwsRequestTimeAt(clock ? clock() : std::chrono::system_clock::now());
}

AwsRequestTime AwsRequestTimeAt(std::chrono::system_clock::time_point when) {
    // The system clock counts UTC seconds already: no local-zone offset to take away,
    // and so no wrong hour around a daylight-saving change.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the adjustments; the result is always 16
    // characters.
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    AwsRequestTime time;
    time.timestamp = text;
    // The scope date is yyyymmdd, the same day as the timestamp.
    time.scopeDate = time.timestamp.substr(0, 8);
    return time;
}

// Examples: a space becomes "%20", and the UTF-8 bytes 0xC3 0xA9 become "%C3%A9".
std::string AwsUriEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    // Reserves for the worst case of three characters per byte.
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // High nibble first: byte 0x2F becomes "%2F".
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0f];
        }
    }
    return encoded;
}

// Examples: "a b/c" gives "/a%20b/c", "dir/" gives "/dir/", and "a//b" keeps its empty segment as
// "/a//b".
std::string AwsEncodePath(std::string_view key) {
    std::string path = "/";
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = key.find('/', start);
        // After the last slash, slash is npos, so the count is huge and substr simply takes the
        // rest of the key.
        path += AwsUriEncode(key.substr(start, slash - start));
        if (slash == std::string_view::npos)
            break;
        path += '/';
        start = slash + 1;
    }
    return path;
}

std::string AwsCanonicalQuery(const AwsQuery& params) {
    // The signing rules sort the names once encoded, and that order is not always the
    // order of the raw names: "a.b" comes before "a/b", but "a%2Fb" before "a.b".
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(params.size());
    for (const auto& [name, value] : params)
        encoded.emplace_back(AwsUriEncode(name), AwsUriEncode(value));
    // Pairs compare by encoded name first; names are unique in the map, so values never break a
    // tie. Encoded text is all ASCII, so this is byte order.
    std::sort(encoded.begin(), encoded.end());
    std::string query;
    for (const auto& [name, value] : encoded) {
        if (!query.empty())
            query += '&';
        // An empty value still writes "name=".
        query += joined({name, "=", value});
    }
    return query;
}

// Headers are written in the order given and are not sorted or lower-cased here, so callers pass
// them already canonical and matching signedHeaders.
std::string AwsCanonicalRequest(std::string_view method, std::string_view canonicalPath,
                                std::string_view canonicalQuery, const AwsHeaders& headers,
                                std::string_view signedHeaders, std::string_view payloadHash) {
    // An empty query still leaves its empty line.
    std::string request = joined({method, "\n", canonicalPath, "\n", canonicalQuery, "\n"});
    for (const auto& [name, value] : headers)
        request += joined({name, ":", value, "\n"});
    // Every header line already ends in "\n", so this one adds the blank line before the signed
    // header names.
    request += joined({"\n", signedHeaders, "\n", payloadHash});
    return request;
}

std::string AwsCredentialScope(std::string_view scopeDate, std::string_view region) {
    return joined({scopeDate, "/", region, "/s3/aws4_request"});
}

std::string AwsStringToSign(std::string_view timestamp, std::string_view credentialScope,
                            std::string_view canonicalRequest) {
    return joined(
        {kAlgorithm, "\n", timestamp, "\n", credentialScope, "\n", Sha256Hex(canonicalRequest)});
}

std::string AwsSigningKey(std::string_view secretKey, std::string_view scopeDate,
                          std::string_view region) {
    // Each HMAC's raw bytes key the next step, chaining date, region, "s3" and "aws4_request".
    const std::string dateKey = HmacSha256(joined({"AWS4", secretKey}), scopeDate);
    const std::string regionKey = HmacSha256(dateKey, region);
    const std::string serviceKey = HmacSha256(regionKey, "s3");
    return HmacSha256(serviceKey, "aws4_request");
}

std::string AwsSignature(std::string_view signingKey, std::string_view stringToSign) {
    return BytesToHex(HmacSha256(signingKey, stringToSign));
}

// A configured Endpoint means path-style addressing; without one the bucket goes into the host
// name.
S3Endpoint S3EndpointFor(const TAwsCreds& creds) {
    if (!creds.Endpoint.empty()) {
        S3Endpoint endpoint = parseEndpoint(creds.Endpoint);
        // The bucket name is encoded as a single path segment.
        endpoint.bucketPath = "/" + AwsUriEncode(creds.Bucket);
        return endpoint;
    }
    S3Endpoint endpoint;
    endpoint.scheme = "https";
    const std::string_view domain = creds.Domain.empty() ? kDefaultDomain : creds.Domain;
    // Bucket "docs" in region "eu-west-1" with no Domain gives "docs.s3.eu-west-1.amazonaws.com"
    // and an empty bucketPath.
    endpoint.host = joined({creds.Bucket, ".s3.", creds.Region, ".", domain});
    return endpoint;
}

// Virtual-hosted with an empty key gives "/"; path-style "/docs" with key "a/b" gives "/docs/a/b",
// and with an empty key gives "/docs".
std::string S3CanonicalPath(const S3Endpoint& endpoint, std::string_view key) {
    if (endpoint.bucketPath.empty())
        return AwsEncodePath(key);
    // Path-style: the bucket itself is "/<bucket>", without a trailing slash.
    return key.empty() ? endpoint.bucketPath : endpoint.bucketPath + AwsEncodePath(key);
}

SignedS3Request SignS3RequestAt(const S3Endpoint& endpoint, const TAwsCreds& creds,
                                const AwsRequestTime& time, std::string_view method,
                                std::string_view key, std::string_view payloadHash,
                                const AwsQuery& query) {
    const std::string path = S3CanonicalPath(endpoint, key);
    const std::string canonicalQuery = AwsCanonicalQuery(query);
    // The host value must equal the Host header the HTTP client derives from the URL, which is why
    // parseEndpoint drops default ports.
    const AwsHeaders canonicalHeaders = {{"host", endpoint.host},
                                         {"x-amz-content-sha256", std::string(payloadHash)},
                                         {"x-amz-date", time.timestamp}};
    // payloadHash is both a signed header value and the request's last line; the two must match
    // what is sent.
    const std::string canonicalRequest = AwsCanonicalRequest(
        method, path, canonicalQuery, canonicalHeaders, kSignedHeaders, payloadHash);
    const std::string scope = AwsCredentialScope(time.scopeDate, creds.Region);
    const std::string signature =
        AwsSignature(AwsSigningKey(creds.SecretKey, time.scopeDate, creds.Region),
                     AwsStringToSign(time.timestamp, scope, canonicalRequest));

    SignedS3Request signedRequest;
    // The host header is left out here; the client writes it from url.
    signedRequest.headers = {
        {"x-amz-content-sha256", std::string(payloadHash)},
        {"x-amz-date", time.timestamp},
        {"Authorization", joined({kAlgorithm, " Credential=", credentialOf(creds, time),
                                  ", SignedHeaders=", kSignedHeaders, ", Signature=", signature})}};
    // The address carries the very query string that was signed, so the server rebuilds the same
    // canonical request.
    signedRequest.url = addressOf(endpoint, path, canonicalQuery);
    return signedRequest;
}

void SignS3Request(const TAwsCreds& creds, std::string_view method, std::string_view key,
                   std::string_view payloadHash, const AwsQuery* query, AwsHeaders& headers,
                   std::string& url) {
    // A null query means no parameters.
    SignedS3Request signedRequest =
        SignS3RequestAt(S3EndpointFor(creds), creds, AwsRequestTimeNow(), method, key, payloadHash,
                        query ? *query : AwsQuery{});
    headers = std::move(signedRequest.headers);
    url = std::move(signedRequest.url);
}

std::string S3PresignUrlAt(const S3Endpoint& endpoint, const TAwsCreds& creds,
                           const AwsRequestTime& time, std::string_view method,
                           std::string_view key, long long lifetimeSeconds) {
    // These parameters are part of the signed canonical query; the signature cannot be, since it
    // is computed from that query.
    const AwsQuery query = {{"X-Amz-Algorithm", std::string(kAlgorithm)},
                            {"X-Amz-Credential", credentialOf(creds, time)},
                            {"X-Amz-Date", time.timestamp},
                            {"X-Amz-Expires", std::to_string(lifetimeSeconds)},
                            {"X-Amz-SignedHeaders", "host"}};
    const std::string path = S3CanonicalPath(endpoint, key);
    const std::string canonicalQuery = AwsCanonicalQuery(query);
    // Only host is signed, and the body is declared "UNSIGNED-PAYLOAD".
    const std::string canonicalRequest = AwsCanonicalRequest(
        method, path, canonicalQuery, {{"host", endpoint.host}}, "host", "UNSIGNED-PAYLOAD");
    const std::string signature = AwsSignature(
        AwsSigningKey(creds.SecretKey, time.scopeDate, creds.Region),
        AwsStringToSign(time.timestamp, AwsCredentialScope(time.scopeDate, creds.Region),
                        canonicalRequest));
    // The query here is never empty, so addressOf has already written "?" and the signature
    // follows with "&", outside the sorted order.
    return addressOf(endpoint, path, canonicalQuery) + "&X-Amz-Signature=" + signature;
}

} // namespace orva::exchange
