#pragma once
// HTTP(S) for the object storage client, on libcurl: one blocking request per call, its
// own handle released before returning. Certificates are always verified; proxies (the
// usual *_proxy variables) and redirects (not followed) keep libcurl's defaults. Every
// transfer has a connect time-out and a low-speed limit, so that a service that accepts
// the connection and then never answers cannot hold the caller for ever.
#include "exchange/aws_s3_signing.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace orva::exchange {

/// How connections are made, for the whole process. Empty by default: the system's
/// certificate store and the address's own host.
struct S3HttpTransport {
    /// Certificate authorities to trust instead of the system store (a PEM file).
    std::string caFile;
    /// libcurl connect-to entries "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT": requests
    /// keep their host name (Host header, certificate name) but the connection goes to
    /// the other address.
    std::vector<std::string> connectTo;
    /// Longest wait for the connection, TLS handshake included.
    long connectTimeoutSeconds = 10;
    /// A transfer that moves fewer than lowSpeedBytes in lowSpeedSeconds in a row
    /// (waiting for an answer that never comes included) is given up.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 30;
};

void SetS3HttpTransport(S3HttpTransport transport);
S3HttpTransport S3HttpTransportSettings();

struct S3HttpRequest {
    std::string method; ///< GET, PUT or DELETE
    std::string url;
    AwsHeaders headers;
    /// PUT body, read from its current position; uploadSize bytes are sent.
    std::FILE* upload = nullptr;
    long long uploadSize = 0;
    /// When not empty (UTF-8 path): a body answered with status 200 goes to this file,
    /// which is written whole or not at all (its folders are created as needed). Any
    /// other answer leaves the file as it was and its body in the response.
    std::string downloadPath;
    /// Limits of this request in place of the transport's (0: the transport's).
    long connectTimeoutSeconds = 0;
    long lowSpeedSeconds = 0;
};

struct S3HttpResponse {
    long status = 0;
    std::string statusText;
    /// The body as received (UTF-8 text for the service's answers), unless it went to
    /// the download file. An error body is kept up to 1 MiB.
    std::string body;
    /// The download file was written.
    bool written = false;
};

/// Sends the request and waits for the whole answer. Raises AwsS3Error when no answer
/// comes (name resolution, connection, TLS, transfer cut short, time-out: the Spanish
/// text says which) or a local file cannot be read or written, and AwsS3Canceled when
/// the transfer's watcher asked to stop; any status the service answers is returned.
S3HttpResponse S3HttpSend(const S3HttpRequest& request);

/// What a thread's transfers report while they run: the bytes moved so far (sent for an
/// upload, received otherwise) and the total when known (0 when not), and whether to
/// stop. Both may be empty.
struct S3TransferWatcher {
    std::function<void(long long done, long long total)> progress;
    std::function<bool()> canceled;
};

/// While alive, the transfers made by this thread (through any operation of the
/// client) report to `watcher`; a background task sets one up around its calls so
/// that its cancel button stops a transfer under way. Scopes nest; the inner one wins.
class S3TransferScope {
public:
    explicit S3TransferScope(S3TransferWatcher watcher);
    ~S3TransferScope();
    S3TransferScope(const S3TransferScope&) = delete;
    S3TransferScope& operator=(const S3TransferScope&) = delete;

private:
    S3TransferWatcher watcher_;
    const S3TransferWatcher* previous_;
};

} // namespace orva::exchange
