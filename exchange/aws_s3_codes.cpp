/*
 * Turns a storage service error code into Spanish advice, by a linear search of a fixed table of
 * known codes, falling back to a general sentence that names the code.
 */
#include "exchange/aws_s3_codes.h"

namespace orva::exchange {

namespace {

struct Meaning {
    const char* code;
    const char* spanish;
};

// Codes are compared exactly, case included; each text begins in lower case and ends with a period
// because SetS3Error places it after "HTTP <status>: ".
constexpr Meaning kMeanings[] = {
    {"AccessDenied", "el almacenamiento negó el acceso: la cuenta de aws.ini no tiene permiso "
                     "para esta operación."},
    {"SignatureDoesNotMatch", "la firma de la solicitud no coincide: revise la clave secreta "
                              "(secret_key) en aws.ini."},
    {"InvalidAccessKeyId", "el almacenamiento no conoce la clave de acceso (access_key) de "
                           "aws.ini."},
    {"AuthorizationHeaderMalformed", "la región de aws.ini no es la del depósito (bucket)."},
    {"RequestTimeTooSkewed", "la hora de este equipo difiere demasiado de la del "
                             "almacenamiento: corrija la fecha y la hora del equipo."},
    {"ExpiredToken", "las credenciales temporales de aws.ini vencieron."},
    {"NoSuchBucket", "no existe el depósito (bucket) indicado en aws.ini."},
    {"NoSuchKey", "el documento ya no existe en el almacenamiento."},
    {"EntityTooLarge", "el archivo es más grande de lo que admite el almacenamiento."},
    {"InvalidBucketName", "el nombre del depósito (bucket) de aws.ini no es válido."},
    {"SlowDown", "el almacenamiento pide bajar el ritmo: intente de nuevo en unos minutos."},
    {"ServiceUnavailable", "el almacenamiento no está disponible por ahora: intente más tarde."},
    {"InternalError", "el almacenamiento tuvo una falla interna: intente más tarde."},
};

} // namespace

std::string S3CodeMeaning(const std::string& code) {
    if (code.empty())
        return {};
    for (const Meaning& m : kMeanings)
        if (code == m.code)
            return m.spanish;
    // A code not in the table, such as "BadDigest", gives "el almacenamiento rechazó la operación
    // (código BadDigest)."
    return "el almacenamiento rechazó la operación (código " + code + ").";
}

} // namespace orva::exchange
