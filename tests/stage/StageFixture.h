#pragma once
#include "stage/Stage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// A headless Director with an empty asset folder of its own for each test.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a scene: it becomes the running scene after one frame.
    stage::RefPtr<stage::Scene> runNewScene();
    void frames(int n);
    // A PNG of one colour in the asset folder.
    void writePng(const std::string& name, int w, int h, stage::Color4B color);
    // The font for label tests, or "" when this machine has none.
    static std::string fontPath();

    std::filesystem::path assets;
    stage::Director* director = nullptr;
};
