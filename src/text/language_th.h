#pragma once

#include "text/language.h"

// Thai: the base editing, with the shared word breaker's lexicon loaded at construction.
class CLanguageTH : public CLanguage {
public:
    CLanguageTH();
    const char* CharNext(const char* text, size_t remaining) const override;
    bool IsWordBreakerReady() const { return m_wordBreakerReady; }

private:
    bool m_wordBreakerReady = false;
};
