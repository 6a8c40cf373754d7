/*
 * Declares the session's override of the UIResourceNameTables look-ups: most turn a job, sex,
 * head, accessory, shield or weapon number into a string, while the last two tell whether a job
 * shows a shield and which alternate body job applies.
 */
#pragma once

#include <string>

#include "files/ui_resource_mgr_names.h"
#include "session/job_class.h"

// The tables the sprite-path builder reads.
class CGameSessionNameTables : public UIResourceNameTables {
public:
    std::string GetSexName(int sex) const override;
    std::string GetBodyName(int job) const override;
    std::string GetHeadName(int sex, int head) const override;
    std::string GetAccessoryName(int accessory) const override;
    std::string GetShieldName(int shield) const override;
    std::string GetWeaponName(int weapon) const override;
    std::string GetJobWeaponName(int job) const override;
    std::string GetBodyPaletteName(int job) const override;
    std::string GetImfName(int job) const override;
    bool IsShieldShown(int job, int shield) const override;
    int GetAlternateBodyJob(int job) const override;
};
