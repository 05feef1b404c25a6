#pragma once

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "calc/checks/anchor_checks.h"
#include "calc/form_access_fake.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"

// A model after the reset of a new position, with the bracket angles at the standard 25° and no
// forces: every check test starts here and sets only what it looks at.
class CheckFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = std::make_unique<DesignModel>();
        ResetDesignModelDefaults(*model);
        model->MountingAngleLi = 25.0;
        model->MountingAngleRe = 25.0;
    }

    DesignModel& m() { return *model; }

    // The action a of the left (p = 1) lower fixing, kN.
    float& Action(int a, int level = 0, int p = 1) { return model->AnchorDesignForce[a][level][p]; }

    FakeFormAccess forms;
    std::unique_ptr<DesignModel> model;
};
