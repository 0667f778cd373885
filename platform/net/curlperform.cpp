/*
 * Runs one curl easy transfer to its end or, when a stop check is given, drives it through a
 * private multi handle so that the check is asked between short waits for network activity. The
 * multi handle is freed by MultiCleanup when the function returns, and the easy handle is taken
 * off it before the loop's result is returned.
 */
#include "platform/net/curlperform.h"

#include <memory>

namespace orva::net {

namespace {

struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

/// How long the loop waits for the network before asking about a stop again.
constexpr int kPollMs = 50;

} // namespace

CURLcode performUntil(CURL* easy, const std::function<bool()>& stopped) {
    if (!stopped)
        return curl_easy_perform(easy);
    const std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    // running starts at 1 so that the body runs at least once; curl_multi_perform then sets it to
    // the number of transfers still active, here 0 or 1.
    for (int running = 1; running;) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Once nothing runs, the easy handle's own result is read from the completion messages, so
        // a failed transfer returns its own error code.
        if (!running) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            break;
        }
        // The stop is asked only after a perform step, so a transfer that has just finished
        // reports its real result rather than an abort.
        if (stopped()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Waits at most kPollMs for socket activity, which bounds how long a stop goes unheard.
        curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

} // namespace orva::net
