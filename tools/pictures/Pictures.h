#pragma once
// The four tutorial pictures, each drawn on a CDC of its own size (logical pixels).
class CDC;

namespace pictures {

// 137, 276 x 115: the neuron's equivalent circuit.
void DrawNeuronCircuit(CDC& dc);
// 142, 440 x 141: a section of the cable's equivalent circuit.
void DrawCableCircuit(CDC& dc);
// 151, 418 x 99: a 1 cm section of fibre with its areas.
void DrawFibreSection(CDC& dc);
// 148, 390 x 261: the nerve fibre set-up, drawn by the program's preparation pane.
void DrawNerveSetup(CDC& dc);

} // namespace pictures
