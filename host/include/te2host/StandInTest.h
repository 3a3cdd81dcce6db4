#pragma once
// gtest fixture that runs each test inside a fresh stand-in Maya and fails the
// test when the API was called off the main thread.

#include <gtest/gtest.h>

#include "te2host/Recorder.h"
#include "te2host/StandIn.h"

namespace te2host {

class StandInTest : public ::testing::Test {
protected:
    // Override to change the options before the stand-in starts.
    virtual StandInOptions Options() const { return {}; }

    void SetUp() override
    {
        standIn = std::make_unique<ScopedStandIn>(Options());
        SetOffThreadHandler([](const std::string& api) { ADD_FAILURE() << api << " called off the main thread"; });
    }
    void TearDown() override
    {
        SetOffThreadHandler(nullptr);
        standIn.reset();
    }

    std::string PrefsDir() const { return standIn->prefsDir(); }

private:
    std::unique_ptr<ScopedStandIn> standIn;
};

} // namespace te2host
