#pragma once
// What the sprite and palette path builder reads of the session's name tables. The session
// fills it in; every lookup gives an empty text for an index its table does not hold.

#include <cstdint>
#include <string>

class UIResourceNameTables {
public:
    virtual ~UIResourceNameTables() = default;

    virtual std::string GetSexName(int sex) const = 0;            // 0 or 1
    virtual std::string GetBodyName(int job) const = 0;           // job already reduced
    virtual std::string GetHeadName(int sex, int head) const = 0; // tables of sex 1 and sex 0
    virtual std::string GetAccessoryName(int accessory) const = 0;
    virtual std::string GetShieldName(int shield) const = 0;
    virtual std::string GetWeaponName(int weapon) const = 0;
    virtual std::string GetJobWeaponName(int job) const = 0; // the job names of weapons, shields
    virtual std::string GetBodyPaletteName(int job) const = 0;
    virtual std::string GetImfName(int job) const = 0;
    virtual bool IsShieldShown(int job, int shield) const = 0;
    virtual int GetAlternateBodyJob(int job) const = 0;
};
