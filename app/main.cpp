// Orva: the program's entry. It takes no arguments.
#include "app/aplicacion.h"
#include "app/arranque.h"

int main(int argc, char** argv) {
    orva::app::AplicacionOrva aplicacion(argc, argv);
    return orva::app::Arrancar(aplicacion);
}
