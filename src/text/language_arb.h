#pragma once

#include "text/language.h"

// The Arabic service edits with the base operations.
class CLanguageARB : public CLanguage {};
