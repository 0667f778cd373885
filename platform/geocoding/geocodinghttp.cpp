/*
 * Sends a single HTTPS GET with libcurl and returns the body only when the transfer succeeds with
 * status 200. libcurl is initialised globally once, and each call creates its own easy handle and
 * header list, freed by the unique_ptr deleters on every return path. appendBody collects the body
 * up to a size cap. The optional stop flag is checked both by the progress callback and by
 * performUntil.
 */
#include "platform/geocoding/geocodinghttp.h"
#include "platform/net/curlperform.h"

#include <QFile>
#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace orva::platform::geocoding {

namespace {

// 4 MiB, that is 4194304 bytes; going past it aborts the transfer as a write error, so the call
// returns nothing.
constexpr qsizetype kMaxAnswerBytes = 4 * 1024 * 1024;

// These deleters let every early return free the handle and the header list without further code.
struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<QByteArray*>(target);
    const std::size_t bytes = size * count;
    // Example: with 4194000 bytes held, a 500-byte chunk would exceed the cap, so 0 is returned
    // and libcurl stops.
    if (body->size() + qsizetype(bytes) > kMaxAnswerBytes)
        return 0; // no answer of the service is that large: stop the transfer
    body->append(data, qsizetype(bytes));
    return bytes;
}

// A nonzero return aborts the transfer; the progress counts are ignored. The callback is only set
// when a stop flag exists, since it dereferences that flag.
int checkStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

std::optional<QByteArray> httpsGet(const GeocodingRequest& request) {
    static std::once_flag once;
    // curl_global_init must run before any handle is created and only once. The once_flag makes
    // this hold when calls come from several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, EasyCleanup> handle(curl_easy_init());
    if (!handle)
        return std::nullopt;
    CURL* curl = handle.get();

    std::unique_ptr<curl_slist, ListCleanup> headers;
    for (const char* line :
         {"Accept: application/json", "Accept-Charset: utf-8", "Accept-Language: es-MX,es;q=0.9"}) {
        // curl_slist_append returns the list head, or null with the old list untouched, which
        // `headers` still frees. Releasing before reset keeps the head now shared with `longer`
        // from being freed.
        curl_slist* longer = curl_slist_append(headers.get(), line);
        if (!longer)
            return std::nullopt;
        (void)headers.release(); // now part of the longer list
        headers.reset(longer);
    }
    const QByteArray caFile = QFile::encodeName(request.caFile);
    QByteArray body;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, ""); // straight to the service, whatever the
                                               // environment says
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // libcurl has no time-out per read: a second without a byte, for the whole read
    // time-out, ends it; so does the sum of both limits, whatever trickles in.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for 10000/1000 = 10 seconds ends the transfer; the total is
    // capped at 7000 + 10000 = 17000 ms.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kReadTimeoutMs / 1000);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kConnectTimeoutMs + kReadTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (request.stop) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.stop);
        // The transfer-info callback is only called when progress reporting is switched on.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }

    // With no stop flag, an empty function is passed to performUntil.
    const std::function<bool()> stopped =
        request.stop ? std::function<bool()>([stop = request.stop] { return stop->load(); })
                     : std::function<bool()>();
    if (net::performUntil(curl, stopped) != CURLE_OK)
        return std::nullopt;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Any status but 200 gives nothing, including redirects, which are not followed here.
    if (status != 200)
        return std::nullopt;
    return body;
}

} // namespace orva::platform::geocoding
