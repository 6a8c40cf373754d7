/*
 * Records whether the shared lexicon loaded, and leaves character stepping to the base class.
 */
#include "text/language_th.h"

#include "text/thai_word_breaker.h"

CLanguageTH::CLanguageTH() {
    m_wordBreakerReady = g_thaiWordBreaker.LoadLexicon();
}

const char* CLanguageTH::CharNext(const char* text, size_t remaining) const {
    return CLanguage::CharNext(text, remaining);
}
