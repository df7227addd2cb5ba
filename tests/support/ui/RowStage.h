#pragma once

// The registry and the theme as the root view leaves them for the settings rows: a stage of the given
// width and height at `scale`, the named styles registered, an empty scanner model.
namespace RowStage
{
void setUp(double stageWidth, double scale, double stageHeight = 1000);
void tearDown();
} // namespace RowStage
