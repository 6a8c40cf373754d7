#pragma once

// The service the client runs for and the language it shows, set once at start-up from the
// client-information file. They live this low because the text drawing, the sprite cache and
// the session read them; only the client-information code writes them.
extern int g_serviceType;
extern int g_codePage;     // 0: the system's default code page
extern int g_languageType; // 2: Japanese, 11: Arabic (right to left)
extern unsigned char g_langTextMark;

// Service types by the names of the client-information file; the numbers are not contiguous.
constexpr int kServiceKorea = 0;
constexpr int kServiceAmerica = 1;
constexpr int kServiceJapan = 2;
constexpr int kServiceChina = 3;
constexpr int kServiceTaiwan = 4;
constexpr int kServiceThai = 5;
constexpr int kServiceIndonesia = 6;
constexpr int kServicePhilippines = 7;
constexpr int kServiceMalaysia = 8;
constexpr int kServiceSingapore = 9;
constexpr int kServiceGermany = 10;
constexpr int kServiceIndia = 11;
constexpr int kServiceBrazil = 12;
constexpr int kServiceAustralia = 13;
constexpr int kServiceRussia = 14;
constexpr int kServiceVietnam = 15;
constexpr int kServiceChile = 17;
constexpr int kServiceFrance = 18;
constexpr int kServiceUae = 19;
