// Where the credentials come from: aws.ini files in their order, then the environment.
// The user's folders are pointed at a temporary home; the executable's folder is this
// test's own build folder, where an aws.ini is written only for the cases that need it.
#include "exchange/aws_s3_creds.h"
#include "s3_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

using namespace orva::exchange;
using orva::test::TempFolder;
using orva::test::writeFile;

namespace {

namespace fs = std::filesystem;

// Variables the fixture saves, clears and restores around each test. HOME and XDG_CONFIG_HOME
// steer the user-folder paths; the AWS ones are the environment source.
const char* const kVariables[] = {
    "HOME",       "XDG_CONFIG_HOME", "AWS_ACCESS_KEY_ID", "AWS_SECRET_ACCESS_KEY",
    "AWS_REGION", "AWS_BUCKET"};

/// The developer's copy named at build time ("" when none).
const std::string kDeveloperIni = ORVA_AWS_DEV_INI;

/// The search order with the developer's copy, if any, in front.
std::vector<std::string> expectedFiles(std::vector<std::string> files) {
    // The developer's copy, when one was named at build time, is searched before every other
    // place, so it is put in front of the expected list.
    if (!kDeveloperIni.empty())
        files.insert(files.begin(), kDeveloperIni);
    return files;
}

// /proc/self/exe resolves to the running test binary on Linux, and the aws.ini next to it is the
// first file searched.
std::string executableIni() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "aws.ini").string();
}

/// Every field in order, to compare a whole record at once.
std::vector<std::string> fields(const TAwsCreds& creds) {
    // Field order used by every whole-record comparison below.
    return {creds.AccessKey, creds.SecretKey, creds.Region,         creds.Bucket,
            creds.Domain,    creds.Endpoint,  creds.ConnectTimeout, creds.LowSpeedTime};
}

// Eight empty strings, one for each field that fields() returns.
const std::vector<std::string> kEmpty(8);

// Without an access key the text has no access_key or secret_key lines, only region and bucket.
// The secret is "secreto-" plus the key, so a test can tie the secret to the key: "AK-DOC" gives
// "secreto-AK-DOC".
std::string iniText(const std::string& accessKey, const std::string& region,
                    const std::string& bucket) {
    std::string text = "[aws]\n";
    if (!accessKey.empty())
        text += "access_key=" + accessKey + "\nsecret_key=secreto-" + accessKey + "\n";
    return text + "region=" + region + "\nbucket=" + bucket + "\n";
}

/// A home of its own, no AWS variables, and no aws.ini next to the executable; all put
/// back afterwards.
class CredentialSearch : public ::testing::Test {
protected:
    // Saves each variable, or nullopt when it is unset, before clearing it. This happens before
    // any skip or failed assertion, so TearDown can still put everything back.
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            else
                saved_[name] = std::nullopt;
            unsetenv(name);
        }
        // A developer copy that exists would be read first and would hide every case below.
        if (!kDeveloperIni.empty() && fs::exists(kDeveloperIni))
            GTEST_SKIP() << "this build reads " << kDeveloperIni << " before every other place";
        ASSERT_FALSE(fs::exists(executableIni()))
            << "an aws.ini left next to the test executable would mix into these cases";
        // The temporary home moves the default Documents and .config paths under the test's own
        // folder.
        setenv("HOME", home_.path().c_str(), 1);
    }

    // Removes any aws.ini written next to the executable; the error_code overload does not throw
    // when the file is absent. Then each variable is restored, or unset if it was unset before.
    void TearDown() override {
        std::error_code ec;
        fs::remove(executableIni(), ec);
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    // Default locations under the temporary home, used when no user-dirs.dirs renames the folders.
    std::string documentsIni() const { return home_.file("Documents/Salida/aws.ini"); }
    std::string configIni() const { return home_.file(".config/Salida/aws.ini"); }

    TempFolder home_{"orva-home"};
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace

// With no user-dirs.dirs, the default Documents and .config paths are used after the executable's
// folder.
TEST_F(CredentialSearch, FilesAreTriedInOrder) {
    EXPECT_EQ(AwsCredentialFiles(), expectedFiles({executableIni(), documentsIni(), configIni()}));

    // The desktop's own names for the documents and configuration folders.
    writeFile(home_.file(".config/user-dirs.dirs"),
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    // $HOME in XDG_DOCUMENTS_DIR expands to the temporary home. The desktop entry does not affect
    // the search.
    EXPECT_EQ(
        AwsCredentialFiles(),
        expectedFiles({executableIni(), home_.file("Documentos/Salida/aws.ini"), configIni()}));
    // XDG_CONFIG_HOME moves both the user-dirs.dirs that is read and the configuration folder. An
    // absolute documents path containing a space is kept whole.
    const TempFolder config("orva-config");
    writeFile(config.file("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"/srv/docs ana\"\n");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(AwsCredentialFiles(), expectedFiles({executableIni(), "/srv/docs ana/Salida/aws.ini",
                                                   config.file("Salida/aws.ini")}));
}

TEST_F(CredentialSearch, NothingAnywhereGivesEmptyFields) {
    // Every field starts non-empty, so the check proves LoadAwsCreds overwrites each one even when
    // nothing is found.
    TAwsCreds creds{"viejo", "viejo", "viejo", "viejo", "viejo", "viejo", "viejo", "viejo"};
    LoadAwsCreds(creds);
    EXPECT_EQ(fields(creds), kEmpty);
}

struct SearchCase {
    const char* name;
    bool executableFile;
    std::string executableKey;
    bool documentsFile;
    std::string documentsKey;
    bool configFile;
    std::string configKey;
    bool environment;
    /// Where the record must come from: "ejecutable", "documentos", "config", "entorno".
    const char* expectedSource;
};

// The first place with a non-empty access key supplies the whole record. Because region and bucket
// are tagged with their source, a mix of places would show up as a mismatch.
TEST_F(CredentialSearch, FirstPlaceWithAnAccessKeyWins) {
    const SearchCase cases[] = {
        {"executable folder first", true, "AK-EXE", true, "AK-DOC", true, "AK-CFG", true,
         "ejecutable"},
        {"executable file without access_key skipped", true, "", true, "AK-DOC", true, "AK-CFG",
         true, "documentos"},
        {"documents before configuration", false, "", true, "AK-DOC", true, "AK-CFG", true,
         "documentos"},
        {"configuration folder", false, "", true, "", true, "AK-CFG", true, "config"},
        {"files without keys leave nothing behind", true, "", true, "", true, "", true, "entorno"},
        {"environment only", false, "", false, "", false, "", true, "entorno"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Every file is removed before each case so the previous case cannot leak into it. The
        // environment variables are not cleared between cases, but every case sets the same four
        // values.
        fs::remove(executableIni(), ec);
        fs::remove(documentsIni(), ec);
        fs::remove(configIni(), ec);
        if (c.executableFile)
            writeFile(executableIni(),
                      iniText(c.executableKey, "region-ejecutable", "cubo-ejecutable"));
        if (c.documentsFile)
            writeFile(documentsIni(),
                      iniText(c.documentsKey, "region-documentos", "cubo-documentos"));
        if (c.configFile)
            writeFile(configIni(), iniText(c.configKey, "region-config", "cubo-config"));
        if (c.environment) {
            setenv("AWS_ACCESS_KEY_ID", "AK-ENV", 1);
            setenv("AWS_SECRET_ACCESS_KEY", "secreto-AK-ENV", 1);
            setenv("AWS_REGION", "region-entorno", 1);
            setenv("AWS_BUCKET", "cubo-entorno", 1);
        }

        TAwsCreds creds;
        LoadAwsCreds(creds);
        const std::string source = c.expectedSource;
        EXPECT_EQ(creds.Region, "region-" + source);
        EXPECT_EQ(creds.Bucket, "cubo-" + source);
        // The secret must belong to the same place as the access key.
        EXPECT_EQ(creds.SecretKey, "secreto-" + creds.AccessKey);
        EXPECT_FALSE(creds.AccessKey.empty());
    }
}

// Variables left unset come back as empty fields rather than keeping anything from earlier.
TEST_F(CredentialSearch, UnsetVariablesGiveEmptyFields) {
    setenv("AWS_ACCESS_KEY_ID", "AK-ENV", 1);
    setenv("AWS_BUCKET", "cubo", 1);
    TAwsCreds creds;
    LoadAwsCreds(creds);
    EXPECT_EQ(fields(creds), (std::vector<std::string>{"AK-ENV", "", "", "cubo", "", "", "", ""}));
}

// A missing file clears all eight fields instead of leaving the old values.
TEST(ReadAwsIni, MissingFileClearsEveryField) {
    const TempFolder folder;
    TAwsCreds creds{"a", "b", "c", "d", "e", "f", "g", "h"};
    ReadAwsIni(folder.file("no-existe.ini"), creds);
    EXPECT_EQ(fields(creds), kEmpty);
}

// The file has a byte-order mark, CRLF endings, comments starting with ';' and '#', a section name
// in other case with spaces, and keys in mixed case with spaces around them. Only the aws section
// is read; other sections and unknown keys are ignored, and a value keeps its own trailing '='.
TEST(ReadAwsIni, ReadsSectionAwsOnly) {
    const TempFolder folder;
    const std::string path = folder.file("aws.ini");
    writeFile(path, "\xEF\xBB\xBF; credenciales de la oficina\r\n"
                    "[otra]\r\naccess_key=NO\r\nbucket=no\r\n"
                    "[ AWS ]\r\n"
                    "  Access_Key = AKIDOFICINA  \r\n"
                    "SECRET_KEY=abc/def+ghi=\r\n"
                    "# región de México\r\n"
                    "region=us-east-2\r\n"
                    "bucket=orva-documentos\r\n"
                    "domain=almacen.example\r\n"
                    "endpoint=https://s3.almacen.example:9000\r\n"
                    "Connect_Timeout = 5\r\n"
                    "low_speed_time=45\r\n"
                    "desconocida=x\r\n"
                    "[despues]\r\nregion=no\r\n");
    TAwsCreds creds{"viejo", "viejo", "viejo", "viejo", "viejo", "viejo", "viejo", "viejo"};
    ReadAwsIni(path, creds);
    EXPECT_EQ(fields(creds), (std::vector<std::string>{
                                 "AKIDOFICINA", "abc/def+ghi=", "us-east-2", "orva-documentos",
                                 "almacen.example", "https://s3.almacen.example:9000", "5", "45"}));
}

// Only bucket has a value. An empty region and every key that is absent read as empty, replacing
// the old "viejo" values.
TEST(ReadAwsIni, MissingKeysReadAsEmpty) {
    const TempFolder folder;
    const std::string path = folder.file("aws.ini");
    writeFile(path, "[aws]\nbucket=solo-cubo\nregion=\n");
    TAwsCreds creds{"viejo", "viejo", "viejo", "viejo", "viejo", "viejo", "viejo", "viejo"};
    ReadAwsIni(path, creds);
    EXPECT_EQ(fields(creds), (std::vector<std::string>{"", "", "", "solo-cubo", "", "", "", ""}));
}
