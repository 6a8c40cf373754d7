#pragma once

#include "common/client_locale.h"

#include <string>
#include <vector>

class XMLElement;

// Values set once from the client-information file and read throughout the program.
extern int g_serverType;
extern std::string g_accountServerAddr;
extern std::string g_accountServerPort;
extern int g_clientVersion;
extern std::string g_registrationWeb;
extern unsigned char g_hideAccountList;
extern unsigned char g_passwordEncrypt;
extern unsigned char g_passwordEncrypt2;
extern int g_extendedSlot;
extern std::vector<std::string> g_loadingImages;
extern std::vector<int> g_adminAccounts;  // sorted
extern std::vector<int> g_yellowAccounts; // sorted
extern std::string g_regKeyPath;
extern std::string g_windowName;
extern std::string g_licencePath;
extern std::string g_launcherExe;
extern std::string g_launcherUpdate;
extern unsigned char g_loginBackdropIndex;
extern unsigned char g_balloonTitleLine;
extern unsigned char g_balloonFontFlag;
extern int g_balloonFontSize;

void LoadClientInfo(const char* fileName);
void ApplyConnection(int index);
void SelectConnection(int connection, int subconnection);
XMLElement* GetClientInfoRoot();
void SetupLanguage();
void AddLoadingScreens(int count);
std::string GetLicenceText();
void SetTextDrawFlags(int flag1, int flag2);
int GetAdminColor(int accountId);
bool IsAdminAccount(int accountId);
bool IsYellowAccount(int accountId);
// Forgets the document and puts every value back to its start-up state; only tests need that,
// between their cases.
void ClearClientInfo();
