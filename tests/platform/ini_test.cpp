/*
 * Tests the INI document: built with setValue and saved, parsed from text or loaded from a file,
 * queried by section and key, edited, and printed back by text(). Section and key names match
 * regardless of case. text() and the saved file keep the document's lines, comments, blank lines
 * and order, except where an edit touches them. sectionHeader is checked as the one rule for
 * header lines, and parse must agree with it.
 */
#include "platform/ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orva::platform::IniFile;

namespace {

// Expected saved bytes: keys appear in the order they were set, each line ends in \r\n, non-ASCII
// letters are UTF-8, and an empty value is written as nothing after the equals sign.
const char* kImageIni = "[Configuración]\r\n"
                        "wallpaper=C:\\Fondos\\campaña año.jpg\r\n"
                        "estado=bmCenter\r\n"
                        "skincolor=\r\n";

TEST(IniFile, KeepsNonAsciiNamesAndOrderThroughAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("image.ini");
    IniFile ini;
    ini.setValue("Configuración", "wallpaper", "C:\\Fondos\\campaña año.jpg");
    ini.setValue("Configuración", "estado", "bmCenter");
    ini.setValue("Configuración", "skincolor", "");
    ini.save(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(kImageIni));

    const IniFile back = IniFile::load(path);
    EXPECT_EQ(back.sections(), QStringList{"Configuración"});
    EXPECT_EQ(back.keys("Configuración"), QStringList({"wallpaper", "estado", "skincolor"}));
    EXPECT_EQ(back.value("Configuración", "wallpaper"), "C:\\Fondos\\campaña año.jpg");
    // A loaded document's text() keeps the \r\n endings it read, so it equals the file's bytes.
    EXPECT_EQ(back.text(), QString::fromUtf8(kImageIni));
}

struct LookupCase {
    const char* section;
    const char* key;
    const char* expected;
};

class IniLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsValues) {
    // The byte-order mark and the comment are skipped, spaces around a key and its value are
    // trimmed, and commas stay inside the value.
    const IniFile ini = IniFile::parse(QString::fromUtf8(
        "\xEF\xBB\xBF; comentario\n[SYSTEM]\nRUTA_SISTEMA = /opt/orva \nServidores=Local,Remoto\n"
        "[DATA_BASE]\nLocal=127.0.0.1,3306,orva\n"));
    EXPECT_EQ(ini.value(GetParam().section, GetParam().key, "(nada)"),
              QString::fromUtf8(GetParam().expected));
}

// Names match regardless of case, and a missing key or a missing section both give the default
// passed as the third argument.
INSTANTIATE_TEST_SUITE_P(Cases, IniLookup,
                         testing::Values(LookupCase{"SYSTEM", "RUTA_SISTEMA", "/opt/orva"},
                                         LookupCase{"system", "ruta_sistema", "/opt/orva"},
                                         LookupCase{"SYSTEM", "Servidores", "Local,Remoto"},
                                         LookupCase{"DATA_BASE", "Local", "127.0.0.1,3306,orva"},
                                         LookupCase{"DATA_BASE", "Otro", "(nada)"},
                                         LookupCase{"NADA", "Local", "(nada)"}));

TEST(IniFile, WritingOneKeyLeavesTheRestAsItWas) {
    IniFile ini = IniFile::parse("; ajustes\n[Configuración]\nwallpaper=\nestado=bmStretch\n\n"
                                 "[Otra]\nclave=valor\n");
    // The section is found despite the different case. The new key goes after the section's last
    // key and before its blank line, ending in \n like its neighbours, while the changed key keeps
    // its place.
    ini.setValue("configuración", "skincolor", "Office2013White");
    ini.setValue("Configuración", "estado", "bmCenter");
    EXPECT_EQ(ini.text(), "; ajustes\n[Configuración]\nwallpaper=\nestado=bmCenter\n"
                          "skincolor=Office2013White\n\n[Otra]\nclave=valor\n");
}

TEST(IniFile, RemovesKeysAndSections) {
    IniFile ini = IniFile::parse("[a]\nx=1\ny=2\n[b]\nz=3\n");
    ini.removeKey("a", "x");
    // Removing a section, matched regardless of case, takes its header line with it.
    ini.removeSection("B");
    EXPECT_EQ(ini.text(), "[a]\ny=2\n");
    EXPECT_FALSE(ini.contains("a", "x"));
    EXPECT_TRUE(ini.contains("A", "Y"));
}

struct HeaderCase {
    const char* line;
    std::optional<QString> section;
};

class IniHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(IniHeaders, OneRuleForEveryReader) {
    EXPECT_EQ(IniFile::sectionHeader(QString::fromUtf8(GetParam().line)), GetParam().section)
        << GetParam().line;
    // The document reads the same line the same way.
    const IniFile ini = IniFile::parse(QString::fromUtf8(GetParam().line) + "\nclave=1\n");
    if (GetParam().section)
        EXPECT_EQ(ini.value(*GetParam().section, "clave"), "1") << GetParam().line;
    else
        EXPECT_TRUE(ini.sections().isEmpty()) << GetParam().line;
}

// Text after the first closing bracket is ignored and spaces inside the brackets are trimmed. A
// line counts only when its first non-space character is an opening bracket, so comments and
// values holding brackets do not.
INSTANTIATE_TEST_SUITE_P(Cases, IniHeaders,
                         testing::Values(HeaderCase{"[DATA_BASE]", QString("DATA_BASE")},
                                         HeaderCase{"[DATA_BASE] copia", QString("DATA_BASE")},
                                         HeaderCase{"  [ DATA_BASE ]  ", QString("DATA_BASE")},
                                         HeaderCase{"[DATA_BASE] [otra]", QString("DATA_BASE")},
                                         HeaderCase{"[DATA_BASE", QString("[DATA_BASE")},
                                         HeaderCase{"[]", QString("")},
                                         HeaderCase{"DATA_BASE]", std::nullopt},
                                         HeaderCase{"; [DATA_BASE]", std::nullopt},
                                         HeaderCase{"clave=[x]", std::nullopt}));

TEST(IniFile, HeadersWithTextAfterThemSurviveARoundTrip) {
    const QString text = "[DATA_BASE] copia\nx=1\n[b]\nz=3\n";
    IniFile ini = IniFile::parse(text);
    // The text after the header is kept verbatim, and it disappears together with its section when
    // that section is removed.
    EXPECT_EQ(ini.text(), text);
    ini.removeSection("data_base");
    EXPECT_EQ(ini.text(), "[b]\nz=3\n");
}

TEST(IniFile, RemovingASectionRemovesEveryCopyOfIt) {
    // a and A name the same section, so removeSection drops both copies and their keys.
    IniFile ini = IniFile::parse("[a]\nx=1\n[b]\ny=2\n[A] otra\nz=3\n");
    ini.removeSection("a");
    EXPECT_EQ(ini.text(), "[b]\ny=2\n");
}

TEST(IniFile, MissingFileIsEmptyAndUnwritablePathRaises) {
    EXPECT_TRUE(IniFile::load("/nonexistent/dir/x.ini").sections().isEmpty());
    IniFile ini;
    ini.setValue("a", "b", "c");
    EXPECT_THROW(ini.save("/nonexistent/dir/x.ini"), std::runtime_error);
}

} // namespace
