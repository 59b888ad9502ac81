#pragma once
// The garage scene, built as one object template ("garage/Garage") so that
// the scenes "menu" and "garage" are the same garage from one source. Its
// children: the controller "Menu" (with its sounds), the camera, the light,
// the spawn point, the orbit pivot "CAM" with one viewpoint per part
// category, the hotspot points, the showroom (with the lift's blinking
// beacon), the hidden object the money button reveals, and the interface
// "Canvas" (garage_canvas.cpp). Small behaviours give it life: the console
// lock, the pulsing INSTALL button and the orbit hint that the first tap clears.

#include <filesystem>
#include <string>
#include <vector>

#include "content/garage/garage_settings.hpp"
#include "content/garage/ui_builder.hpp"

namespace content::garage {

/// A point on the car that the selection screen labels; its label opens `category`.
struct HotspotSpec {
    std::string name;  ///< shown on the label
    float x, y, z;     ///< m, world, with the car on the spawn point
    int category;      ///< index in the viewpoints
};

/// Bars of the engine screen's dyno chart, its rpm labels and the power scale's lines above the base.
inline constexpr int kDynoBars = 32;
inline constexpr int kDynoRpmLabels = 8;
inline constexpr int kDynoScaleLines = 2;

std::vector<HotspotSpec> garageHotspots();
Json garageCanvas(const GarageSettings& settings, const std::vector<HotspotSpec>& hotspots, int dynoBars);
/// The whole garage; `settings` from content/garage/garage.json.
Json garageTemplate(const GarageSettings& settings);

}  // namespace content::garage
