#pragma once

// Calls of RestmonInit and RestmonTerm made in the test binary.
extern int g_restmonInits;
extern int g_restmonTerms;
