// The web host's entry: the page has mounted the saved data before main; the browser then runs
// the game's frames.
#include "web/WebHost.h"

int main() {
    return web::WebHost::getInstance()->start() ? 0 : 1;
}
