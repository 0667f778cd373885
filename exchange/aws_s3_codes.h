#pragma once
// The Spanish a user reads for an error code of the storage service ("AccessDenied",
// "SignatureDoesNotMatch"…). The service's own English message is kept for the error
// catalogue, never shown.
#include <string>

namespace orva::exchange {

/// What the code means and what to do, in Spanish; a general text naming the code for
/// codes not known here; empty when `code` is empty.
std::string S3CodeMeaning(const std::string& code);

} // namespace orva::exchange
