#pragma once
// The process-wide catalogue built from the embedded descriptor.

// Loads the embedded descriptor and builds the catalogue: 0 once the
// catalogue exists, -1 when the descriptor fails to parse.
int LoadDescriptor();
