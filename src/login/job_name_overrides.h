#pragma once
// Job names that follow the account's sex and the service, written over the session's job-name
// table once the sex is known.

void ApplyJobNameOverrides();
