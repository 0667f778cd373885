/*
 * Downloads single tiles over one reused libcurl easy handle per client. get resets the handle,
 * sets its options, runs the transfer through net::performUntil and turns a libcurl failure or a
 * status other than 200 into a Spanish error text, clearing the body. An optional shared stop flag
 * is read both by libcurl's progress callback and by the predicate given to performUntil.
 */
#include "platform/map/tilehttp.h"
#include "platform/net/curlperform.h"

#include <curl/curl.h>

#include <mutex>

namespace orva::platform::map {

namespace {

constexpr long kConnectTimeoutMs = 7000;
constexpr long kLowSpeedBytes = 100;  // per second ...
constexpr long kLowSpeedSeconds = 10; // ... over this many seconds
// 4 MiB; a longer body ends the transfer.
constexpr qsizetype kMaxTileBytes = 4 * 1024 * 1024;

struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<QByteArray*>(target);
    const std::size_t bytes = size * count;
    if (body->size() + qsizetype(bytes) > kMaxTileBytes)
        return 0; // no tile is that large: stop the transfer
    body->append(data, qsizetype(bytes));
    return bytes;
}

int checkStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer.
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

struct TileHttpClient::Handle {
    std::unique_ptr<CURL, EasyCleanup> curl;
    const std::atomic<bool>* stop = nullptr;
    // Error buffer handed to libcurl, kept here so it lives as long as the handle.
    char errorText[CURL_ERROR_SIZE] = {};
};

TileHttpClient::TileHttpClient(const std::atomic<bool>* stop)
    : handle_(std::make_unique<Handle>()) {
    handle_->stop = stop;
    static std::once_flag once;
    // libcurl's global setup runs once per process, before the first easy handle, however many
    // clients are built on whatever threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // curl_easy_init can return null; get checks for it.
    handle_->curl.reset(curl_easy_init());
}

TileHttpClient::~TileHttpClient() = default;

TileDownload TileHttpClient::get(const QByteArray& url, const QByteArray& userAgent,
                                 const QByteArray& caFile) {
    TileDownload result;
    CURL* curl = handle_->curl.get();
    if (!curl) {
        result.error = QStringLiteral("No se pudo preparar la descarga del mapa.");
        return result;
    }
    // Clears the previous tile's options while keeping the open connections, which is how the
    // connection survives between tiles.
    curl_easy_reset(curl);
    handle_->errorText[0] = '\0';
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which is required when it runs on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // A transfer slower than 100 bytes a second for 10 seconds is aborted.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle_->errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.data);
    if (handle_->stop) {
        // Closing the map must not wait for a slow server.
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, handle_->stop);
        // The progress callback is called only with NOPROGRESS off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }

    const std::atomic<bool>* stop = handle_->stop;
    const CURLcode code = net::performUntil(
        curl, stop ? std::function<bool()>([stop] { return stop->load(); })
                   : std::function<bool()>());
    long status = 0;
    // Read even after a failure; it stays 0 when no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) {
        // libcurl's own text is not passed on; the caller gets one general message.
        result.error = QStringLiteral("No se pudo descargar el mosaico del mapa.");
        result.data.clear();
    } else if (status != 200) {
        result.error =
            QStringLiteral("El servidor del mapa respondió con el código %1.").arg(status);
        result.data.clear();
    }
    return result;
}

} // namespace orva::platform::map
