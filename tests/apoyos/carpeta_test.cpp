// The folder prefix a delivery's documents are listed under, and the names the list
// shows for the keys found there.
#include "apoyos/carpetaapoyo.h"

#include <gtest/gtest.h>

using namespace orva::apoyos;

namespace {

// One case: a delivery key, the folder text stored with it, and the prefix expected back.
struct CasoPrefijo {
    qlonglong id;
    const char* carpeta;
    const char* prefijo;
};

class Prefijo : public testing::TestWithParam<CasoPrefijo> {};

// A blank or whitespace-only folder falls back to the key's own prefix. Any other text is trimmed
// and gets a trailing slash, and it wins over the key, as in case 1 with "apoyos/APOYO-9/".
TEST_P(Prefijo, TakesTheFolderTextOrTheDeliverysOwn) {
    EXPECT_EQ(PrefijoCarpeta(GetParam().id, QString::fromUtf8(GetParam().carpeta)),
              QString::fromUtf8(GetParam().prefijo));
}

INSTANTIATE_TEST_SUITE_P(Casos, Prefijo,
                         testing::Values(CasoPrefijo{7, "", "apoyos/APOYO-7/"},
                                         CasoPrefijo{7, "   ", "apoyos/APOYO-7/"},
                                         CasoPrefijo{12, "apoyos/APOYO-12/", "apoyos/APOYO-12/"},
                                         CasoPrefijo{12, " apoyos/APOYO-12 ", "apoyos/APOYO-12/"},
                                         CasoPrefijo{3, "otra/carpeta", "otra/carpeta/"},
                                         CasoPrefijo{1, "apoyos/APOYO-9/", "apoyos/APOYO-9/"}));

struct CasoNombre {
    const char* llave;
    const char* nombre;
};

class Nombre : public testing::TestWithParam<CasoNombre> {};

// A key ending in a separator yields an empty name. Backslashes and colons split the key like
// slashes do, and non-ASCII names survive unchanged.
TEST_P(Nombre, IsTheTextAfterTheLastSlashOrColon) {
    EXPECT_EQ(NombreDocumento(QString::fromUtf8(GetParam().llave)),
              QString::fromUtf8(GetParam().nombre));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Nombre,
    testing::Values(CasoNombre{"apoyos/APOYO-7/sub/acta.pdf", "acta.pdf"},
                    CasoNombre{"apoyos/APOYO-7/INE frente.jpg", "INE frente.jpg"},
                    CasoNombre{"apoyos/APOYO-7/", ""}, CasoNombre{"apoyos/APOYO-7/sub/", ""},
                    CasoNombre{"apoyos\\APOYO-7\\recibo.png", "recibo.png"},
                    CasoNombre{"apoyos/APOYO-7/C:foto.gif", "foto.gif"},
                    CasoNombre{"suelto.pdf", "suelto.pdf"},
                    CasoNombre{"apoyos/APOYO-7/año ñandú.pdf", "año ñandú.pdf"}));

// The key appears in decimal with no padding between "APOYO-" and the trailing slash.
TEST(PrefijoApoyo, NamesTheDeliveryByItsKey) {
    EXPECT_EQ(PrefijoApoyo(1), "apoyos/APOYO-1/");
    EXPECT_EQ(PrefijoApoyo(2048), "apoyos/APOYO-2048/");
}

// The last four fields stay empty and do not count. Each of the four listed fields is emptied in
// turn through a member pointer, and any one of them missing makes the credentials incomplete.
TEST(Credenciales, NeedAllFourFields) {
    orva::exchange::TAwsCreds creds{"llave", "secreto", "us-east-1", "cubeta", {}, {}, {}, {}};
    EXPECT_TRUE(CredencialesCompletas(creds));
    for (std::string orva::exchange::TAwsCreds::*campo :
         {&orva::exchange::TAwsCreds::AccessKey, &orva::exchange::TAwsCreds::SecretKey,
          &orva::exchange::TAwsCreds::Region, &orva::exchange::TAwsCreds::Bucket}) {
        orva::exchange::TAwsCreds falta = creds;
        falta.*campo = "";
        EXPECT_FALSE(CredencialesCompletas(falta));
    }
}

} // namespace
