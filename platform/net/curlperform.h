#pragma once
// A transfer the user can stop at once: curl_easy_perform only asks its progress
// callback about a stop once a second while the server is silent, so a "Cancelar" took
// up to a second (or the whole time-out) to be heard.
#include <curl/curl.h>

#include <functional>

namespace orva::net {

/// Runs `easy` as curl_easy_perform does, with its own options and time-outs; once
/// `stopped` (may be empty) answers true the transfer ends within a tenth of a second
/// with CURLE_ABORTED_BY_CALLBACK.
CURLcode performUntil(CURL* easy, const std::function<bool()>& stopped);

} // namespace orva::net
