/*
 * Carries out the storage operations the header declares: each builds an S3HttpRequest whose time
 * limits come from the credentials' settings, lets SignS3Request write its address and signature
 * headers, sends it through S3HttpSend and judges the answer by its status. A failed request is
 * recorded rather than thrown, in two process-wide texts behind one mutex: the Spanish one for the
 * user and the service's English one for the error catalogue. Each operation that sends clears
 * both first, so they describe only the latest call, and SetS3Error fills them from the status and
 * the Code and Message tags of the XML body. Presigned and plain addresses are built from the
 * endpoint without sending anything.
 */
#include "exchange/aws_s3.h"
#include "exchange/aws_s3_codes.h"

#include "exchange/aws_s3_crypto.h"
#include "exchange/aws_s3_files.h"
#include "exchange/aws_s3_signing.h"
#include "exchange/aws_s3_xml.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <system_error>

namespace orva::exchange {

namespace {

// Guards the two texts below, which every sending operation and both getters share across threads.
std::mutex lastErrorMutex;
std::string lastError;
std::string lastServerText;

void clearS3Error() {
    std::lock_guard lock(lastErrorMutex);
    lastError.clear();
    lastServerText.clear();
}

/// Whole seconds above 0 written in a setting, else 0 (the transport's own limit).
long secondsOf(const std::string& setting) {
    long seconds = 0;
    for (const char c : setting) {
        // An empty setting, any non-digit (a sign or blank included) or leading digits already
        // above 86400 before another digit gives 0, so the result never exceeds 864009 and cannot
        // overflow: "90000" gives 90000, "900000" gives 0.
        if (c < '0' || c > '9' || seconds > 86400)
            return 0;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

/// A request of `method` with the limits the creds' settings give.
S3HttpRequest requestFor(const TAwsCreds& creds, const std::string& method) {
    S3HttpRequest request;
    request.method = method;
    request.connectTimeoutSeconds = secondsOf(creds.ConnectTimeout);
    request.lowSpeedSeconds = secondsOf(creds.LowSpeedTime);
    return request;
}

/// A signed request without body, sent; the answer is returned whatever its status.
S3HttpResponse sendSigned(const TAwsCreds& creds, const std::string& method, const std::string& key,
                          const AwsQuery* query, const std::string& downloadPath = {}) {
    S3HttpRequest request = requestFor(creds, method);
    request.downloadPath = downloadPath;
    // The request has no body, so the hash of an empty payload is what gets signed; a null query
    // adds no query string.
    SignS3Request(creds, method, key, kEmptyPayloadHash, query, request.headers, request.url);
    return S3HttpSend(request);
}

} // namespace

std::string S3PutFile(const TAwsCreds& creds, const std::string& key, const std::string& localPath,
                      const std::string& contentType) {
    clearS3Error();
    const std::filesystem::path path = PathFromUtf8(localPath);
    std::error_code ec;
    // The error_code overload does not throw; a missing path, a folder or a failed check all end
    // here.
    if (!std::filesystem::is_regular_file(path, ec))
        throw AwsS3Error("No existe el archivo: " + localPath);
    // One open stream for the hash and the body: what is signed is what is sent.
    const FileHandle file = OpenFileForUpload(path);
    // Without a handle the size stays -1, so one test below covers both failures.
    const long long size = file ? OpenFileSize(file.get()) : -1;
    if (!file || size < 0)
        throw AwsS3Error("No se pudo abrir el archivo: " + localPath);

    S3HttpRequest request = requestFor(creds, "PUT");
    SignS3Request(creds, "PUT", key, Sha256FileHex(file.get()), nullptr, request.headers,
                  request.url);
    // Added after signing, so this header is not among those SignS3Request saw.
    request.headers.emplace_back("Content-Type",
                                 contentType.empty() ? ContentTypeForFile(localPath) : contentType);
    // The handle stays owned by `file`, which lives until this function returns, past the send.
    request.upload = file.get();
    request.uploadSize = size;

    const S3HttpResponse response = S3HttpSend(request);
    if (response.status != 200) {
        SetS3Error("S3 PUT falló", &response);
        return {};
    }
    // The address SignS3Request wrote for the request, returned as given.
    return request.url;
}

bool S3GetFile(const TAwsCreds& creds, const std::string& key, const std::string& localPath) {
    clearS3Error();
    const S3HttpResponse response = sendSigned(creds, "GET", key, nullptr, localPath);
    // A 200 whose body was not written to the local file still counts as a failure.
    if (response.status == 200 && response.written)
        return true;
    SetS3Error("S3 GET falló", &response);
    return false;
}

bool S3DeleteObject(const TAwsCreds& creds, const std::string& key) {
    clearS3Error();
    const S3HttpResponse response = sendSigned(creds, "DELETE", key, nullptr);
    if (response.status == 204 || response.status == 200)
        return true;
    SetS3Error("S3 DELETE falló", &response);
    return false;
}

std::vector<std::string> S3ListObjects(const TAwsCreds& creds, const std::string& prefix,
                                       const std::string& continuationToken,
                                       std::string& nextToken) {
    clearS3Error();
    nextToken.clear();
    // Version 2 of the listing, which pages with continuation tokens.
    AwsQuery query = {{"list-type", "2"}};
    if (!prefix.empty())
        query["prefix"] = prefix;
    if (!continuationToken.empty())
        query["continuation-token"] = continuationToken;

    // The empty key addresses the bucket itself.
    const S3HttpResponse response = sendSigned(creds, "GET", "", &query);
    if (response.status != 200) {
        SetS3Error("S3 LIST falló", &response);
        return {};
    }
    std::vector<std::string> keys;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t before = pos;
        std::string key = ExtractXmlValue(response.body, "<Key>", "</Key>", pos);
        // ExtractXmlValue leaves pos where it was when no further <Key> follows; an empty
        // <Key></Key> still moves it and is kept.
        if (pos == before)
            break;
        keys.push_back(std::move(key));
    }
    // Reset so the token is searched from the start of the body, not after the last key.
    pos = 0;
    nextToken =
        ExtractXmlValue(response.body, "<NextContinuationToken>", "</NextContinuationToken>", pos);
    return keys;
}

std::string S3PresignUrl(const TAwsCreds& creds, const std::string& method, const std::string& key,
                         long long lifetimeSeconds) {
    // The signing time is taken now, so the lifetime counts from this call.
    return S3PresignUrlAt(S3EndpointFor(creds), creds, AwsRequestTimeNow(), method, key,
                          lifetimeSeconds);
}

std::string S3PresignedGetUrl(const TAwsCreds& creds, const std::string& key,
                              long long lifetimeSeconds) {
    return S3PresignUrl(creds, "GET", key, lifetimeSeconds);
}

std::string S3ObjectUrl(const TAwsCreds& creds, const std::string& key) {
    const S3Endpoint endpoint = S3EndpointFor(creds);
    return endpoint.scheme + "://" + endpoint.host + S3CanonicalPath(endpoint, key);
}

std::string S3LastError() {
    std::lock_guard lock(lastErrorMutex);
    return lastError;
}

std::string S3LastServerText() {
    std::lock_guard lock(lastErrorMutex);
    return lastServerText;
}

void SetS3Error(const std::string& leading, const S3HttpResponse* response) {
    // The user reads the Spanish meaning of the service's error code; its English status
    // and message are kept apart, for the error catalogue.
    std::string detail;
    std::string raw;
    if (response) {
        detail = "HTTP " + std::to_string(response->status);
        raw = detail + " " + response->statusText;
        const std::string& body = response->body;
        // Starts the extraction at the opening tag and keeps a value only when ExtractXmlValue
        // moved pos, so an absent tag gives "".
        const auto tag = [&body](const char* open, const char* close) {
            std::size_t pos = body.find(open);
            if (pos == std::string::npos)
                return std::string();
            const std::size_t start = pos;
            const std::string value = ExtractXmlValue(body, open, close, pos);
            return pos != start ? value : std::string();
        };
        const std::string code = tag("<Code>", "</Code>");
        const std::string message = tag("<Message>", "</Message>");
        if (!code.empty())
            detail += ": " + S3CodeMeaning(code);
        if (!message.empty())
            raw += " - " + message;
    }
    std::lock_guard lock(lastErrorMutex);
    // For status 403, statusText "Forbidden" and a body with
    // <Code>AccessDenied</Code><Message>Access Denied</Message>, leading "S3 GET falló" gives "S3
    // GET falló | HTTP 403: el almacenamiento negó el acceso: …" here and "S3 GET falló | HTTP 403
    // Forbidden - Access Denied" below.
    lastError = detail.empty() ? leading : leading + " | " + detail;
    lastServerText = raw.empty() ? leading : leading + " | " + raw;
}

std::string ContentTypeForFile(const std::string& path) {
    // Both separators count, so a dot in a folder name is never taken as the extension.
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts: "backup.tar.GZ" gives ".gz"; a name without a dot gives "" and
    // falls to application/octet-stream.
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    if (extension == ".png")
        return "image/png";
    if (extension == ".gif")
        return "image/gif";
    if (extension == ".pdf")
        return "application/pdf";
    if (extension == ".txt")
        return "text/plain";
    return "application/octet-stream";
}

} // namespace orva::exchange
