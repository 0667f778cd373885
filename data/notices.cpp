/*
 * Gives one program-wide ChangeNotices, made on first call and then reused.
 */
#include "data/notices.h"

namespace orva::data {

ChangeNotices& changeNotices() {
    static ChangeNotices notices;
    return notices;
}

} // namespace orva::data
