#include "platform/AppStart.h"

#include "engine/EngineSource.h"
#include "host/HostCallbacks.h"
#include "look/Look.h"
#include "platform/ChessApp.h"
#include "platform/SystemLanguage.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"

namespace platform {
namespace {

stage::RefPtr<stage::Scene> createFirstScene(const std::string& openFile) {
    return ChessApp::applicationDidFinishLaunching(openFile);
}

} // namespace

bool startApp(const HostOptions& options, const std::string& assetsDir, std::string* error) {
    auto* director = stage::Director::getInstance();
    director->setDesignResolutionSize(look::DESIGN_WIDTH, look::DESIGN_HEIGHT);
    auto* files = stage::FileUtils::getInstance();
    files->setAssetRoot(assetsDir);
    files->setWritablePath(options.dataDir);
    // The record is read from the data folder just set; the first screen is already in the
    // language the desktop asks for.
    host::setLanguage(systemLanguage() == LANG_VIETNAMESE ? 1 : 0);
    // The engines start when a screen needs one; they must know which program to run.
    engine::EngineSource::getInstance()->setEnginePath(options.enginePath);
    engine::EngineSource::getInstance()->setCoreLimit(options.engineCores);
    auto scene = createFirstScene(options.filePath);
    if (!scene) {
        *error = "the first scene could not be built";
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void stopApp() {
    ChessApp::applicationWillTerminate();
}

} // namespace platform
