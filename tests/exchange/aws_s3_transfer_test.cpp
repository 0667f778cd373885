// Transfers that cannot hold the caller for ever: a service that accepts the connection
// and never answers gives up within the configured limits with a Spanish text, a watcher
// sees the progress and stops a transfer, keys with "." and ".." segments reach the
// signature-checking server as they were signed, and downloads are private files.
#include "exchange/aws_s3.h"
#include "s3_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

using namespace orva::exchange;
using namespace orva::test;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Short limits for one test; the defaults come back afterwards.
class ShortLimits {
public:
    ShortLimits(long connectSeconds, long lowSpeedSeconds) {
        S3HttpTransport transport;
        transport.connectTimeoutSeconds = connectSeconds;
        transport.lowSpeedSeconds = lowSpeedSeconds;
        SetS3HttpTransport(transport);
    }
    ~ShortLimits() { SetS3HttpTransport({}); }
};

unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

} // namespace

class S3Transfer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<LocalS3Server>(LocalS3Server::Options{});
        answers_ =
            std::make_unique<LocalNodeServer>("fixed_answers.js", std::vector<std::string>{});
    }
    static void TearDownTestSuite() {
        answers_.reset();
        server_.reset();
    }

    TAwsCreds creds() const { return server_->creds(); }
    TAwsCreds at(const std::string& endpoint) const {
        TAwsCreds other = creds();
        other.Endpoint = endpoint;
        return other;
    }

    TempFolder folder_;
    static std::unique_ptr<LocalS3Server> server_;
    static std::unique_ptr<LocalNodeServer> answers_;
};

std::unique_ptr<LocalS3Server> S3Transfer::server_;
std::unique_ptr<LocalNodeServer> S3Transfer::answers_;

TEST(S3TransferDefaults, SoundLimitsUnlessSetOtherwise) {
    const S3HttpTransport defaults;
    EXPECT_EQ(defaults.connectTimeoutSeconds, 10);
    EXPECT_EQ(defaults.lowSpeedBytes, 1);
    EXPECT_EQ(defaults.lowSpeedSeconds, 30);
    EXPECT_EQ(S3HttpTransportSettings().lowSpeedSeconds, 30);
}

TEST_F(S3Transfer, ServiceThatNeverAnswersGivesUpWithinTheLimit) {
    const SilentServer silent;
    const std::string source = folder_.write("origen/grande.bin", std::string(8 << 20, 'x'));
    const std::string target = folder_.file("nunca/llega.jpg");
    std::string next;
    const struct Case {
        const char* name;
        std::string endpoint;
        std::function<void(const TAwsCreds&)> call;
    } cases[] = {
        // Plain HTTP: the connection is made, the answer never comes (low speed).
        {"put", silent.endpoint(), [&](const TAwsCreds& c) { S3PutFile(c, "a.bin", source, ""); }},
        {"get", silent.endpoint(), [&](const TAwsCreds& c) { S3GetFile(c, "a.jpg", target); }},
        {"delete", silent.endpoint(), [&](const TAwsCreds& c) { S3DeleteObject(c, "a.jpg"); }},
        {"list", silent.endpoint(), [&](const TAwsCreds& c) { S3ListObjects(c, "", "", next); }},
        // A server that reads the request whole and never answers.
        {"put, request read", "http://127.0.0.1:" + std::to_string(answers_->port()),
         [&](const TAwsCreds& c) { S3PutFile(c, "sin-respuesta", source, ""); }},
        {"get, request read", "http://127.0.0.1:" + std::to_string(answers_->port()),
         [&](const TAwsCreds& c) { S3GetFile(c, "sin-respuesta", target); }},
        // TLS: the handshake never completes (connect time-out).
        {"get over TLS", silent.endpoint("https"),
         [&](const TAwsCreds& c) { S3GetFile(c, "a.jpg", target); }},
    };
    const ShortLimits limits(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = Clock::now();
        try {
            c.call(at(c.endpoint));
            ADD_FAILURE() << "no error raised";
        } catch (const AwsS3Canceled&) {
            ADD_FAILURE() << "reported as canceled";
        } catch (const AwsS3Error& error) {
            const std::string host = c.endpoint.substr(c.endpoint.find("://") + 3);
            EXPECT_EQ(std::string(error.what()), "El almacenamiento de archivos (" + host +
                                                     ") no respondió a tiempo. Intente más tarde.");
        }
        const double waited = secondsSince(start);
        EXPECT_GE(waited, 1.5);
        EXPECT_LT(waited, 6.0);
        EXPECT_EQ(S3LastError(), "");
    }
    EXPECT_FALSE(fileExists(folder_.file("nunca")));
}

TEST_F(S3Transfer, LimitsOfTheSettingsFileComeBeforeTheDefaults) {
    // The defaults (10 s, 30 s) would wait far longer than the file's 1 s and 2 s.
    const SilentServer silent;
    TAwsCreds quick = at(silent.endpoint());
    quick.ConnectTimeout = "1";
    quick.LowSpeedTime = "2";
    const struct {
        const char* name;
        std::string endpoint;
        double upTo;
    } cases[] = {{"no answer", silent.endpoint(), 5.0},
                 {"no handshake", silent.endpoint("https"), 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quick.Endpoint = c.endpoint;
        const auto start = Clock::now();
        try {
            S3DeleteObject(quick, "a.jpg");
            ADD_FAILURE() << "no error raised";
        } catch (const AwsS3Error& error) {
            EXPECT_NE(std::string(error.what()).find("no respondió a tiempo"), std::string::npos)
                << error.what();
        }
        EXPECT_LT(secondsSince(start), c.upTo);
    }
}

TEST_F(S3Transfer, WatcherSeesTheBytesAndStopsATransfer) {
    const std::string content(3 << 20, 'f');
    const std::string source = folder_.write("origen/foto.jpg", content);
    long long lastDone = 0;
    long long lastTotal = 0;
    {
        const S3TransferScope scope({[&](long long done, long long total) {
                                         lastDone = done;
                                         lastTotal = total;
                                     },
                                     {}});
        ASSERT_NE(S3PutFile(creds(), "vigilada/foto.jpg", source, ""), "") << S3LastError();
        EXPECT_EQ(lastDone, static_cast<long long>(content.size()));
        EXPECT_EQ(lastTotal, static_cast<long long>(content.size()));
        lastDone = lastTotal = 0;
        ASSERT_TRUE(S3GetFile(creds(), "vigilada/foto.jpg", folder_.file("bajada.jpg")));
        EXPECT_EQ(lastDone, static_cast<long long>(content.size()));
    }
    // Out of the scope nothing reports any more.
    lastDone = -1;
    ASSERT_TRUE(S3GetFile(creds(), "vigilada/foto.jpg", folder_.file("bajada.jpg")));
    EXPECT_EQ(lastDone, -1);

    // Canceled while waiting for a service that never answers: stops at once, long
    // before the time-out, and leaves no file.
    const SilentServer silent;
    const auto start = Clock::now();
    std::atomic<bool> stop{false};
    const S3TransferScope scope({{}, [&] { return stop.load() || secondsSince(start) > 0.5; }});
    const std::string target = folder_.file("cancelada/foto.jpg");
    const std::function<void()> calls[] = {
        [&] { S3GetFile(at(silent.endpoint()), "foto.jpg", target); },
        [&] { S3PutFile(at(silent.endpoint()), "foto.jpg", source, ""); },
    };
    for (const auto& call : calls) {
        const auto began = Clock::now();
        EXPECT_THROW(call(), AwsS3Canceled);
        EXPECT_LT(secondsSince(began), 5.0);
    }
    EXPECT_FALSE(fileExists(folder_.file("cancelada")));
}

TEST_F(S3Transfer, KeysWithDotSegmentsTravelAsSigned) {
    const std::vector<std::string> keys = {"a/./b/../c.txt", "./punto/x.txt", "p/q/../../r.txt",
                                           "fotos/../perfil..jpg"};
    // Round trip through the server that checks signatures: it computes its canonical
    // path from the path that arrived, so a collapsed path would be refused (403).
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const std::string source = folder_.write("origen/archivo", "contenido de " + key);
        ASSERT_EQ(S3PutFile(creds(), key, source, ""), S3ObjectUrl(creds(), key)) << S3LastError();
        const std::string target = folder_.file("bajadas/archivo");
        ASSERT_TRUE(S3GetFile(creds(), key, target)) << S3LastError();
        EXPECT_EQ(readFile(target), "contenido de " + key);
    }
    // The path as it reached a server, echoed back: exactly what was signed.
    const TAwsCreds echo = at("http://127.0.0.1:" + std::to_string(answers_->port()));
    for (const std::string key : {"a/./b/../eco", "./x/../../eco", "a/b/eco"}) {
        const std::string target = folder_.file("eco.txt");
        ASSERT_TRUE(S3GetFile(echo, key, target)) << key << ": " << S3LastError();
        EXPECT_EQ(readFile(target), "/" + echo.Bucket + "/" + key);
    }
}

TEST_F(S3Transfer, DownloadsAreFilesOfTheUserAlone) {
    const std::string source = folder_.write("origen/privada.jpg", "foto privada");
    ASSERT_NE(S3PutFile(creds(), "privada.jpg", source, ""), "") << S3LastError();
    const std::string fresh = folder_.file("nueva/privada.jpg");
    ASSERT_TRUE(S3GetFile(creds(), "privada.jpg", fresh)) << S3LastError();
    EXPECT_EQ(modeOf(fresh), 0600u);
    // A file there before, open to everyone, is replaced by a private one.
    const std::string existing = folder_.write("abierta.jpg", "anterior");
    ::chmod(existing.c_str(), 0666);
    ASSERT_TRUE(S3GetFile(creds(), "privada.jpg", existing)) << S3LastError();
    EXPECT_EQ(modeOf(existing), 0600u);
    EXPECT_EQ(readFile(existing), "foto privada");
    // Nothing left beside them.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder_.file("nueva")), fs::directory_iterator()), 1);
}
