// Signing against answers computed elsewhere: the worked examples of the AWS Signature
// Version 4 documentation for S3, RFC 4231 for HMAC-SHA256, OpenSSL's own HMAC, and
// botocore's S3 signer run on the same inputs.
#include "exchange/aws_s3.h"
#include "exchange/aws_s3_crypto.h"
#include "exchange/aws_s3_signing.h"
#include "s3_test_support.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>

using namespace orva::exchange;
using orva::test::TempFolder;

namespace {

std::chrono::system_clock::time_point utc(int year, unsigned month, unsigned day, int hour,
                                          int minute, int second) {
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) +
           seconds(second);
}

/// Fixes the signing clock for one test.
class FixedClock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point when) {
        SetAwsClock([when] { return when; });
    }
    ~FixedClock() { SetAwsClock({}); }
};

// The credentials of the AWS documentation's examples.
constexpr const char* kDocAccessKey = "AKIAIOSFODNN7EXAMPLE";
constexpr const char* kDocSecretKey = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";

TAwsCreds docCreds() {
    TAwsCreds creds;
    creds.AccessKey = kDocAccessKey;
    creds.SecretKey = kDocSecretKey;
    creds.Region = "us-east-1";
    creds.Bucket = "examplebucket";
    return creds;
}

const S3Endpoint kDocEndpoint{"https", "examplebucket.s3.amazonaws.com", ""};
const AwsRequestTime kDocTime{"20130524T000000Z", "20130524"};

std::string signatureOf(const std::string& authorization) {
    const auto at = authorization.rfind("Signature=");
    return at == std::string::npos ? std::string() : authorization.substr(at + 10);
}

} // namespace

// --- Hashes -----------------------------------------------------------------------

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), kEmptyPayloadHash);
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(BytesToHex(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
}

TEST(Sha256, FileHashReadsFromTheStartAndRestoresThePosition) {
    TempFolder folder;
    std::string content;
    for (int i = 0; content.size() < 200000; ++i)
        content += "linea " + std::to_string(i) + "\n";
    const std::string path = folder.file("datos.bin");
    orva::test::writeFile(path, content);

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 1234, SEEK_SET);
    EXPECT_EQ(Sha256FileHex(file), Sha256Hex(content));
    EXPECT_EQ(std::ftell(file), 1234);
    std::fclose(file);
}

struct HmacCase {
    const char* name;
    std::string key;
    std::string message;
    const char* expected;
};

TEST(HmacSha256, Rfc4231TestCases) {
    const HmacCase cases[] = {
        {"case 1", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 6 (key longer than a block)", std::string(131, '\xaa'),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const HmacCase& c : cases)
        EXPECT_EQ(BytesToHex(HmacSha256(c.key, c.message)), c.expected) << c.name;
}

TEST(HmacSha256, AgreesWithOpenSslForKeysAroundTheBlockSize) {
    for (const std::size_t keyLength : {0, 1, 63, 64, 65, 200}) {
        const std::string key(keyLength, static_cast<char>('k' + keyLength % 7));
        const std::string message = "mensaje de " + std::to_string(keyLength) + " ñ";
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
             &length);
        EXPECT_EQ(HmacSha256(key, message),
                  std::string(reinterpret_cast<const char*>(digest), length))
            << "key of " << keyLength << " bytes";
    }
}

// --- Canonical forms --------------------------------------------------------------

TEST(AwsUriEncode, CopiesUnreservedAndEncodesEveryOtherByte) {
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a/b", "a%2Fb"},
        {"x+y", "x%2By"},
        {"ñ", "%C3%B1"},
        {"!'()*", "%21%27%28%29%2A"},
        {"a&b=c", "a%26b%3Dc"},
        {"%", "%25"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AwsUriEncode(text), expected) << text;
}

TEST(AwsEncodePath, EncodesEachSegment) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.pdf", "/a/b/c.pdf"},
        {"", "/"},
        {"test$file.text", "/test%24file.text"},
        {"apoyos/APOYO-12/recibo 1+2 ñ.pdf", "/apoyos/APOYO-12/recibo%201%2B2%20%C3%B1.pdf"},
        {"carpeta/", "/carpeta/"},
        {"a//b", "/a//b"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(AwsEncodePath(key), expected) << key;
}

TEST(AwsCanonicalQuery, SortsByNameAndEncodesBothSides) {
    EXPECT_EQ(AwsCanonicalQuery({}), "");
    EXPECT_EQ(AwsCanonicalQuery({{"list-type", "2"}, {"prefix", "apoyos/APOYO-12/"}}),
              "list-type=2&prefix=apoyos%2FAPOYO-12%2F");
    EXPECT_EQ(AwsCanonicalQuery({{"prefix", "apoyos/APOYO-12/"},
                                 {"list-type", "2"},
                                 {"continuation-token", "1Kvb+/="}}),
              "continuation-token=1Kvb%2B%2F%3D&list-type=2&prefix=apoyos%2FAPOYO-12%2F");
    // Ordinal order: upper-case letters before lower-case ones.
    EXPECT_EQ(AwsCanonicalQuery({{"b", "1"}, {"X-Amz-Date", "2"}, {"a", ""}}),
              "X-Amz-Date=2&a=&b=1");
}

TEST(AwsCanonicalQuery, SortsTheEncodedNamesNotTheRawOnes) {
    // Each query is listed in the order of its raw names; encoded, the order turns round.
    const struct {
        AwsQuery query;
        const char* expected;
    } cases[] = {
        {{{"a.b", "1"}, {"a/b", "2"}}, "a%2Fb=2&a.b=1"},
        {{{"x~", "1"}, {"x\xC3\xB1", "2"}}, "x%C3%B1=2&x~=1"},
        {{{"v9", "1"}, {"v:", "2"}}, "v%3A=2&v9=1"},
        {{{"Zeta", "1"}, {"[zeta]", "2"}}, "%5Bzeta%5D=2&Zeta=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AwsCanonicalQuery(c.query), c.expected);
}

TEST(AwsRequestTime, UtcTimestampAndScopeDate) {
    const AwsRequestTime late = AwsRequestTimeAt(utc(2024, 1, 31, 23, 59, 59));
    EXPECT_EQ(late.timestamp, "20240131T235959Z");
    EXPECT_EQ(late.scopeDate, "20240131");
    EXPECT_EQ(AwsRequestTimeAt(utc(2013, 5, 4, 3, 2, 1)).timestamp, "20130504T030201Z");

    {
        FixedClock clock(utc(2030, 12, 1, 8, 0, 0));
        EXPECT_EQ(AwsRequestTimeNow().timestamp, "20301201T080000Z");
    }
    // Back on the system clock.
    EXPECT_EQ(AwsRequestTimeNow().timestamp.size(), 16u);
    EXPECT_NE(AwsRequestTimeNow().timestamp, "20301201T080000Z");
}

// --- The documentation's worked examples ----------------------------------------------

TEST(AwsDocExamples, GetObjectWithRangeThroughTheBuildingBlocks) {
    const AwsHeaders headers = {{"host", "examplebucket.s3.amazonaws.com"},
                                {"range", "bytes=0-9"},
                                {"x-amz-content-sha256", std::string(kEmptyPayloadHash)},
                                {"x-amz-date", "20130524T000000Z"}};
    const std::string canonical =
        AwsCanonicalRequest("GET", AwsEncodePath("test.txt"), "", headers,
                            "host;range;x-amz-content-sha256;x-amz-date", kEmptyPayloadHash);
    const std::string scope = AwsCredentialScope("20130524", "us-east-1");
    EXPECT_EQ(scope, "20130524/us-east-1/s3/aws4_request");
    const std::string toSign = AwsStringToSign("20130524T000000Z", scope, canonical);
    EXPECT_EQ(toSign, "AWS4-HMAC-SHA256\n20130524T000000Z\n20130524/us-east-1/s3/aws4_request\n"
                      "7344ae5b7ee6c3e7e6b0fe0640412a37625d1fbfff95c48bbb2dc43964946972");
    EXPECT_EQ(AwsSignature(AwsSigningKey(kDocSecretKey, "20130524", "us-east-1"), toSign),
              "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

TEST(AwsDocExamples, PutObjectThroughTheBuildingBlocks) {
    const std::string payloadHash = Sha256Hex("Welcome to Amazon S3.");
    EXPECT_EQ(payloadHash, "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072");
    const AwsHeaders headers = {{"date", "Fri, 24 May 2013 00:00:00 GMT"},
                                {"host", "examplebucket.s3.amazonaws.com"},
                                {"x-amz-content-sha256", payloadHash},
                                {"x-amz-date", "20130524T000000Z"},
                                {"x-amz-storage-class", "REDUCED_REDUNDANCY"}};
    const std::string canonical = AwsCanonicalRequest(
        "PUT", AwsEncodePath("test$file.text"), "", headers,
        "date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class", payloadHash);
    EXPECT_EQ(Sha256Hex(canonical),
              "9e0e90d9c76de8fa5b200d8c849cd5b8dc7a3be3951ddb7f6a76b4158342019d");
    const std::string toSign =
        AwsStringToSign("20130524T000000Z", AwsCredentialScope("20130524", "us-east-1"), canonical);
    EXPECT_EQ(AwsSignature(AwsSigningKey(kDocSecretKey, "20130524", "us-east-1"), toSign),
              "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd");
}

struct DocBucketCase {
    const char* name;
    AwsQuery query;
    const char* signature;
};

TEST(AwsDocExamples, BucketRequestsSignedAsTheClientSignsThem) {
    const DocBucketCase cases[] = {
        {"GET Bucket Lifecycle",
         {{"lifecycle", ""}},
         "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
        {"GET Bucket (List Objects)",
         {{"max-keys", "2"}, {"prefix", "J"}},
         "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const DocBucketCase& c : cases) {
        const SignedS3Request request = SignS3RequestAt(kDocEndpoint, docCreds(), kDocTime, "GET",
                                                        "", kEmptyPayloadHash, c.query);
        ASSERT_EQ(request.headers.size(), 3u) << c.name;
        EXPECT_EQ(request.headers[0], (std::pair<std::string, std::string>(
                                          "x-amz-content-sha256", std::string(kEmptyPayloadHash))));
        EXPECT_EQ(request.headers[1],
                  (std::pair<std::string, std::string>("x-amz-date", "20130524T000000Z")));
        EXPECT_EQ(request.headers[2].first, "Authorization");
        EXPECT_EQ(request.headers[2].second,
                  std::string("AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/"
                              "us-east-1/s3/aws4_request, SignedHeaders=host;"
                              "x-amz-content-sha256;x-amz-date, Signature=") +
                      c.signature)
            << c.name;
    }
    const SignedS3Request list =
        SignS3RequestAt(kDocEndpoint, docCreds(), kDocTime, "GET", "", kEmptyPayloadHash,
                        {{"max-keys", "2"}, {"prefix", "J"}});
    EXPECT_EQ(list.url, "https://examplebucket.s3.amazonaws.com/?max-keys=2&prefix=J");
}

TEST(AwsDocExamples, PresignedGetUrl) {
    EXPECT_EQ(S3PresignUrlAt(kDocEndpoint, docCreds(), kDocTime, "GET", "test.txt", 86400),
              "https://examplebucket.s3.amazonaws.com/test.txt"
              "?X-Amz-Algorithm=AWS4-HMAC-SHA256"
              "&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20130524%2Fus-east-1%2Fs3%2Faws4_request"
              "&X-Amz-Date=20130524T000000Z&X-Amz-Expires=86400&X-Amz-SignedHeaders=host"
              "&X-Amz-Signature=aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404");
}

// --- Addresses -----------------------------------------------------------------------

TEST(S3Addresses, PlainObjectAddressForEachAddressing) {
    TAwsCreds creds = docCreds();
    creds.Bucket = "orva";
    EXPECT_EQ(S3ObjectUrl(creds, "a b/c.pdf"),
              "https://orva.s3.us-east-1.amazonaws.com/a%20b/c.pdf");
    EXPECT_EQ(S3ObjectUrl(creds, ""), "https://orva.s3.us-east-1.amazonaws.com/");
    creds.Domain = "almacen.example";
    EXPECT_EQ(S3ObjectUrl(creds, "x.jpg"), "https://orva.s3.us-east-1.almacen.example/x.jpg");
    creds.Endpoint = "http://127.0.0.1:9000";
    EXPECT_EQ(S3ObjectUrl(creds, "a b/c.pdf"), "http://127.0.0.1:9000/orva/a%20b/c.pdf");
    EXPECT_EQ(S3ObjectUrl(creds, ""), "http://127.0.0.1:9000/orva");
    // The scheme's own port is left out, as the Host header leaves it out.
    creds.Endpoint = "HTTPS://Almacen.Example:443/";
    EXPECT_EQ(S3ObjectUrl(creds, "k"), "https://almacen.example/orva/k");
}

TEST(S3Addresses, UnusableEndpointIsRefusedWithItsText) {
    for (const char* endpoint : {"127.0.0.1:9000", "ftp://almacen.example", "http://",
                                 "http://almacen.example/ruta", "http://usuario@almacen.example"}) {
        TAwsCreds creds = docCreds();
        creds.Endpoint = endpoint;
        try {
            S3ObjectUrl(creds, "k");
            ADD_FAILURE() << endpoint << " was accepted";
        } catch (const AwsS3Error& error) {
            EXPECT_NE(std::string(error.what()).find(endpoint), std::string::npos) << error.what();
        }
    }
}

TEST(S3Addresses, PresignedAddressShape) {
    FixedClock clock(utc(2024, 1, 31, 23, 59, 59));
    TAwsCreds creds = docCreds();
    const std::string url = S3PresignedGetUrl(creds, "apoyos/APOYO-3/acta.pdf", 600);
    EXPECT_EQ(url, S3PresignUrl(creds, "GET", "apoyos/APOYO-3/acta.pdf", 600));
    const std::regex shape(
        "https://examplebucket\\.s3\\.us-east-1\\.amazonaws\\.com/apoyos/APOYO-3/acta\\.pdf"
        "\\?X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20240131"
        "%2Fus-east-1%2Fs3%2Faws4_request&X-Amz-Date=20240131T235959Z&X-Amz-Expires=600"
        "&X-Amz-SignedHeaders=host&X-Amz-Signature=[0-9a-f]{64}");
    EXPECT_TRUE(std::regex_match(url, shape)) << url;
}

// --- botocore's signer on more shapes ------------------------------------------------

namespace {

struct BotoCase {
    std::string kind = "header"; ///< or "presign"
    std::string method = "GET";
    std::string key;
    AwsQuery query;
    std::string body;
    std::string endpoint; ///< path-style when set
    std::string domain;
    long long expires = 0;
};

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else
            out += c;
    }
    return out + "\"";
}

BotoCase headerCase(std::string method, std::string key, std::string endpoint, AwsQuery query = {},
                    std::string body = {}, std::string domain = {}) {
    BotoCase c;
    c.method = std::move(method);
    c.key = std::move(key);
    c.endpoint = std::move(endpoint);
    c.query = std::move(query);
    c.body = std::move(body);
    c.domain = std::move(domain);
    return c;
}

BotoCase presignCase(std::string key, std::string endpoint, long long expires,
                     std::string domain = {}) {
    BotoCase c = headerCase("GET", std::move(key), std::move(endpoint), {}, {}, std::move(domain));
    c.kind = "presign";
    c.expires = expires;
    return c;
}

TAwsCreds botoCreds(const BotoCase& c) {
    TAwsCreds creds;
    creds.AccessKey = "AKIDORVAPRUEBAS";
    creds.SecretKey = "secreto/De+Prueba=ñ";
    creds.Region = "us-east-1";
    creds.Bucket = "orva-documentos";
    creds.Domain = c.domain;
    creds.Endpoint = c.endpoint;
    return creds;
}

std::string botoJson(const std::vector<BotoCase>& cases, const std::string& time) {
    std::ostringstream json;
    json << "[";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BotoCase& c = cases[i];
        const TAwsCreds creds = botoCreds(c);
        json << (i ? "," : "") << "{\"kind\":" << jsonText(c.kind)
             << ",\"method\":" << jsonText(c.method) << ",\"bucket\":" << jsonText(creds.Bucket)
             << ",\"key\":" << jsonText(c.key) << ",\"region\":" << jsonText(creds.Region)
             << ",\"time\":" << jsonText(time) << ",\"access_key\":" << jsonText(creds.AccessKey)
             << ",\"secret_key\":" << jsonText(creds.SecretKey)
             << ",\"endpoint\":" << jsonText(c.endpoint) << ",\"domain\":" << jsonText(c.domain)
             << ",\"body\":" << jsonText(c.body) << ",\"expires\":" << c.expires << ",\"query\":{";
        bool first = true;
        for (const auto& [name, value] : c.query) {
            json << (first ? "" : ",") << jsonText(name) << ":" << jsonText(value);
            first = false;
        }
        json << "}}";
    }
    json << "]";
    return json.str();
}

} // namespace

TEST(BotocoreSigner, SameAddressesAndSignatures) {
    std::vector<BotoCase> cases;
    const std::string token = "1KvbFAnOE5LmcOo3byfvHoTAjUsKir776AGPJyXnIAU=";
    for (const std::string endpoint :
         {"", "http://127.0.0.1:9000", "https://almacen.example:8443"}) {
        for (const std::string key : {"a b/c.pdf", "x+y.jpg", "ñandú/año.png", "simple",
                                      "apoyos/APOYO-12/recibo 1 (copia).pdf", "a&b<c>'\".txt"}) {
            cases.push_back(headerCase("GET", key, endpoint));
            cases.push_back(headerCase("DELETE", key, endpoint));
            cases.push_back(headerCase("PUT", key, endpoint, {}, "contenido de " + key));
            cases.push_back(presignCase(key, endpoint, 600));
        }
        cases.push_back(headerCase("GET", "", endpoint, {{"list-type", "2"}}));
        cases.push_back(
            headerCase("GET", "", endpoint, {{"list-type", "2"}, {"prefix", "apoyos/APOYO-12/"}}));
        cases.push_back(headerCase(
            "GET", "", endpoint,
            {{"list-type", "2"}, {"prefix", "fotos ñ/"}, {"continuation-token", token}}));
        cases.push_back(presignCase("", endpoint, 3600));
        // Names whose order changes once encoded.
        cases.push_back(headerCase("GET", "", endpoint,
                                   {{"a.b", "1"},
                                    {"a/b", "2"},
                                    {"x~", "3"},
                                    {"x\xC3\xB1", "4"},
                                    {"v9", "5"},
                                    {"v:", "6"},
                                    {"[zeta]", "7"},
                                    {"Zeta", "8"}}));
        // Keys with "." and ".." segments are signed as they are, never collapsed.
        for (const std::string key : {"a/./b/../c.txt", "./x.txt", "p/../../q.txt"}) {
            cases.push_back(headerCase("GET", key, endpoint));
            cases.push_back(headerCase("PUT", key, endpoint, {}, "punto"));
            cases.push_back(presignCase(key, endpoint, 60));
        }
    }
    cases.push_back(headerCase("PUT", "otro/dominio.txt", "", {}, "x", "almacen.example"));
    cases.push_back(presignCase("otro/dominio.txt", "", 60, "almacen.example"));

    const std::string time = "20240131T235959Z";
    std::string output;
    ASSERT_EQ(orva::test::runProgram({"/usr/bin/python3", ORVA_BOTOCORE_REFERENCE},
                                     botoJson(cases, time), output),
              0);
    std::istringstream lines(output);
    FixedClock clock(utc(2024, 1, 31, 23, 59, 59));
    for (const BotoCase& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "botocore gave fewer answers than cases";
        const auto tab = line.find('\t');
        const auto secondTab = line.find('\t', tab + 1);
        const std::string expectedUrl = line.substr(0, tab);
        const std::string expectedAuthorization = line.substr(tab + 1, secondTab - tab - 1);
        const std::string expectedQuery = line.substr(secondTab + 1);
        const TAwsCreds creds = botoCreds(c);
        const std::string what = c.kind + " " + c.method + " '" + c.key + "' " + c.endpoint;
        if (c.kind == "presign") {
            EXPECT_EQ(S3PresignUrl(creds, c.method, c.key, c.expires), expectedUrl) << what;
        } else {
            AwsHeaders headers;
            std::string url;
            SignS3Request(creds, c.method, c.key, Sha256Hex(c.body),
                          c.query.empty() ? nullptr : &c.query, headers, url);
            EXPECT_EQ(url, expectedUrl) << what;
            EXPECT_EQ(AwsCanonicalQuery(c.query), expectedQuery) << what;
            ASSERT_EQ(headers.size(), 3u);
            EXPECT_EQ(headers[2].second, expectedAuthorization) << what;
            EXPECT_EQ(signatureOf(headers[2].second).size(), 64u);
        }
    }
}
