#pragma once
// What every record the program itself makes holds, checked before a loaded file is accepted: a
// file that breaks it is damaged, even when every field could be read.
class CVellamonDoc;

// True when, for each preparation, V and I have the same length (0 or that preparation's sample
// count), `measured` and `fitted` are 0 or 1, the point and curve counts are within their tables,
// and the parameter sets, the temperature, the injected currents and the steady states are finite.
bool HoldsRecordInvariants(const CVellamonDoc& doc);
