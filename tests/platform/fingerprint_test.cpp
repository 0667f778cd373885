// The fingerprint engine on libfprint's virtual readers: enrolment, verification,
// identification over a cache, retry reports and a missing reader.
#include "platform/fingerprint/fingerprintengine.h"
#include "virtualreader.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace orva::platform;
using orva::testing::pumpUntil;
using orva::testing::VirtualReader;

// Everything the engine reported, in order.
struct Recorder {
    // Each vector keeps the callbacks' arguments in the order the engine delivered them.
    std::vector<FingerprintQuality> qualities;
    std::vector<std::string> enrolments;
    int enrolFailures = 0;
    std::vector<bool> verifications;
    std::vector<FingerprintMatch> identifications;
    std::vector<int> failures;

    // Every callback captures this, so the Recorder must outlive any engine it is handed to.
    FingerprintEvents events() {
        FingerprintEvents e;
        e.quality = [this](const FingerprintQuality& q) { qualities.push_back(q); };
        e.enrolled = [this](bool ok, const std::string& text) {
            // A failed enrolment is only counted; its text is not kept.
            ok ? enrolments.push_back(text) : void(++enrolFailures);
        };
        e.verified = [this](bool matches) { verifications.push_back(matches); };
        e.identified = [this](const FingerprintMatch& m) { identifications.push_back(m); };
        e.failed = [this](int code) { failures.push_back(code); };
        return e;
    }
};

class FingerprintTest : public ::testing::Test {
protected:
    // The events are set before start, so nothing the engine reports from the start onward is
    // missed.
    void startOn(const char* variable) {
        reader = std::make_unique<VirtualReader>(variable);
        engine->setEvents(record.events());
        ASSERT_EQ(engine->start(), FingerprintStarted);
    }

    // Three presses of the finger the virtual reader knows as `finger`.
    std::string enrol(const std::string& finger) {
        // Counting from the current size lets enrol run several times in one test and still spot
        // the new template.
        const size_t before = record.enrolments.size();
        // The commands are queued for the reader before beginEnroll starts the capture: three
        // stages, then three presses of the same finger.
        reader->send({"SET_ENROLL_STAGES 3", "SCAN " + finger, "SCAN " + finger, "SCAN " + finger});
        engine->beginEnroll();
        EXPECT_TRUE(pumpUntil([&] { return record.enrolments.size() > before; }));
        reader->wait();
        // An empty string means no enrolment arrived before pumpUntil gave up.
        return record.enrolments.size() > before ? record.enrolments.back() : std::string();
    }

    // Declared first so the reader's folder outlives the engine using it.
    std::unique_ptr<VirtualReader> reader;
    std::unique_ptr<FingerprintEngine> engine = createLibfprintEngine();
    Recorder record;
};

TEST_F(FingerprintTest, ThreePressesGiveATextTemplate) {
    startOn("FP_VIRTUAL_DEVICE");
    const std::string templ = enrol("alice");
    ASSERT_FALSE(templ.empty());
    // The template holds only characters of the Base64 alphabet.
    EXPECT_EQ(templ.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // Every press is reported with the presses still needed.
    std::vector<int> left;
    for (const auto& q : record.qualities) {
        EXPECT_EQ(q.code, 0);
        left.push_back(q.pressesLeft);
    }
    // Three stages give presses-left counts of 2, 1 and 0, and enrollPresses reports the same 3.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(engine->enrollPresses(), 3);
}

TEST_F(FingerprintTest, VerificationMatchesTheSameFingerAndKeepsCapturingAfterAnother) {
    startOn("FP_VIRTUAL_DEVICE");
    const std::string templ = enrol("alice");
    ASSERT_TRUE(engine->beginVerify(templ));
    // A different finger reports false and the capture continues, so the enrolled finger then
    // reports true without a new beginVerify.
    reader->send({"SCAN bob", "SCAN alice"});
    ASSERT_TRUE(pumpUntil([&] { return record.verifications.size() == 2; }));
    EXPECT_EQ(record.verifications, (std::vector<bool>{false, true}));
    engine->cancelCapture();
    EXPECT_TRUE(record.failures.empty());
}

TEST_F(FingerprintTest, VerificationRefusesTextThatIsNoTemplate) {
    startOn("FP_VIRTUAL_DEVICE");
    // Blank text, plain words and the valid Base64 "AAAA" are all refused as templates. A refused
    // addToCache leaves the cache size at zero.
    for (const std::string text : {"", "   ", "no es una huella", "AAAA"})
        EXPECT_FALSE(engine->beginVerify(text)) << text;
    EXPECT_FALSE(engine->addToCache(1, "   "));
    EXPECT_EQ(engine->cacheSize(), 0);
}

TEST_F(FingerprintTest, RetryPressIsReportedAndCaptureGoesOn) {
    startOn("FP_VIRTUAL_DEVICE");
    const std::string templ = enrol("alice");
    record.qualities.clear();
    ASSERT_TRUE(engine->beginVerify(templ));
    // Each RETRY becomes a quality report and not a failure: RETRY 0 comes back as code 1 and
    // RETRY 2 as code 3. Outside enrolment, presses-left is -1.
    reader->send({"RETRY 0", "RETRY 2", "SCAN alice"});
    ASSERT_TRUE(pumpUntil([&] { return !record.verifications.empty(); }));
    ASSERT_EQ(record.qualities.size(), 2u);
    EXPECT_EQ(record.qualities[0].code, 1);
    EXPECT_EQ(record.qualities[1].code, 3);
    EXPECT_EQ(record.qualities[0].pressesLeft, -1);
    EXPECT_EQ(record.verifications, (std::vector<bool>{true}));
}

TEST_F(FingerprintTest, IdentificationFindsTheRightIdAmongSeveral) {
    startOn("FP_VIRTUAL_DEVICE_STORAGE");
    const std::map<std::string, int> people = {{"ana", 7}, {"beto", 12}, {"carla", 31}};
    std::map<std::string, std::string> templates;
    for (const auto& [finger, id] : people)
        templates[finger] = enrol(finger);

    // The cache is still empty here, so identification cannot begin.
    EXPECT_FALSE(engine->beginIdentify(8)) << "an empty cache cannot identify";
    for (const auto& [finger, id] : people)
        ASSERT_TRUE(engine->addToCache(id, templates[finger]));
    EXPECT_EQ(engine->cacheSize(), 3);

    struct Case {
        const char* finger;
        int id;
    };
    // A finger that was never enrolled is identified as -1. The other fingers are scanned in a
    // different order from their enrolment.
    const Case cases[] = {{"beto", 12}, {"nadie", -1}, {"carla", 31}, {"ana", 7}};
    ASSERT_TRUE(engine->beginIdentify(8));
    std::vector<std::string> scans;
    for (const auto& c : cases)
        scans.push_back(std::string("SCAN ") + c.finger);
    reader->send(scans);
    ASSERT_TRUE(pumpUntil([&] { return record.identifications.size() == std::size(cases); }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(record.identifications[i].id, cases[i].id) << cases[i].finger;
        // Matches from this engine never carry a score.
        EXPECT_FALSE(record.identifications[i].score.has_value()) << "libfprint gives no score";
    }
    engine->cancelCapture();

    engine->clearCache();
    EXPECT_EQ(engine->cacheSize(), 0);
}

TEST_F(FingerprintTest, CancelledCaptureLetsTheNextOperationRun) {
    startOn("FP_VIRTUAL_DEVICE");
    const std::string templ = enrol("alice");
    ASSERT_TRUE(engine->beginVerify(templ));
    // A cancelled capture does not block the next beginVerify.
    engine->cancelCapture();
    ASSERT_TRUE(engine->beginVerify(templ));
    reader->send({"SCAN alice"});
    ASSERT_TRUE(pumpUntil([&] { return !record.verifications.empty(); }));
    EXPECT_EQ(record.verifications, (std::vector<bool>{true}));
    engine->stop();
    EXPECT_FALSE(engine->running());
}

TEST_F(FingerprintTest, AnotherFingerMidEnrolmentIsReportedAndDoesNotCount) {
    startOn("FP_VIRTUAL_DEVICE");
    // Another finger in the middle of enrolment gives a bad press that leaves the count at 2. Four
    // presses are therefore needed for three stages.
    reader->send({"SET_ENROLL_STAGES 3", "SCAN alice", "SCAN bob", "SCAN alice", "SCAN alice"});
    engine->beginEnroll();
    ASSERT_TRUE(pumpUntil([&] { return !record.enrolments.empty(); }));
    std::vector<std::pair<bool, int>> presses; // (good press, presses left)
    for (const auto& q : record.qualities)
        presses.emplace_back(q.code == 0, q.pressesLeft);
    EXPECT_EQ(presses,
              (std::vector<std::pair<bool, int>>{{true, 2}, {false, 2}, {true, 1}, {true, 0}}));
}

TEST_F(FingerprintTest, CancelledEnrolmentReportsNothingAndTheNextOneWorks) {
    startOn("FP_VIRTUAL_DEVICE");
    engine->beginEnroll();
    engine->cancelEnroll();
    // The loop runs for 50 ms, enough for any late callback from the cancelled enrolment to
    // arrive.
    pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(record.enrolments.empty());
    EXPECT_EQ(record.enrolFailures, 0);
    EXPECT_FALSE(enrol("alice").empty());
}

TEST_F(FingerprintTest, ReaderErrorStopsCaptureUntilStartedAgain) {
    startOn("FP_VIRTUAL_DEVICE");
    const std::string templ = enrol("alice");
    ASSERT_TRUE(engine->beginVerify(templ));
    // A reader error ends the verification with exactly one failure and no verification result.
    // The next beginVerify then works, and the check at the end shows no further failure was
    // added.
    reader->send({"ERROR 0"});
    ASSERT_TRUE(pumpUntil([&] { return !record.failures.empty(); }));
    reader->wait();
    EXPECT_TRUE(record.verifications.empty());
    ASSERT_TRUE(engine->beginVerify(templ));
    reader->send({"SCAN alice"});
    ASSERT_TRUE(pumpUntil([&] { return !record.verifications.empty(); }));
    EXPECT_EQ(record.failures.size(), 1u);
}

TEST_F(FingerprintTest, EventsMayStopTheEngineOrStartAgain) {
    startOn("FP_VIRTUAL_DEVICE");
    const std::string templ = enrol("alice");
    // A wrong finger starts a fresh verification; the right one closes the reader, as a
    // window does when it closes after a match.
    FingerprintEvents events = record.events();
    // The callback re-enters the engine: a mismatch begins a new verification and a match stops
    // the engine. The test therefore waits on running() rather than on a count.
    events.verified = [&](bool matches) {
        record.verifications.push_back(matches);
        matches ? engine->stop() : void(engine->beginVerify(templ));
    };
    engine->setEvents(events);
    ASSERT_TRUE(engine->beginVerify(templ));
    reader->send({"SCAN bob", "SCAN alice"});
    ASSERT_TRUE(pumpUntil([&] { return !engine->running(); }));
    EXPECT_EQ(record.verifications, (std::vector<bool>{false, true}));
}

TEST(FingerprintNoReaderTest, StartFailsWithACode) {
    // With neither virtual reader variable set, no reader exists. start returns
    // FingerprintNoReader, both begin calls are refused, and stop is still allowed.
    unsetenv("FP_VIRTUAL_DEVICE");
    unsetenv("FP_VIRTUAL_DEVICE_STORAGE");
    auto engine = createLibfprintEngine();
    EXPECT_EQ(engine->start(), FingerprintNoReader);
    EXPECT_FALSE(engine->running());
    EXPECT_FALSE(engine->beginVerify("AAAA"));
    EXPECT_FALSE(engine->beginIdentify(8));
    engine->stop();
}

} // namespace
