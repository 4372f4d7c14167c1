// Plumbline: a casual physics puzzle of hanging loads and ropes.
#include "app/App.h"

int main(int argc, char** argv) {
    pl::App app(PLUMBLINE_PRODUCT_NAME, PLUMBLINE_VERSION);
    return app.Main(argc, argv);
}
