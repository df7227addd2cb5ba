#pragma once

// Hands the kit the icon atlas that the registry holds (`imageDataPackage`), looked up at each use, so
// the kit itself never reads the registry.
namespace RegistryAtlas
{
void install();
}
