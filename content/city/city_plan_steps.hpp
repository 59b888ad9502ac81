#pragma once
// The stages of generateCityPlan, in the order it runs them. Each stage
// reads what the earlier ones laid out (streets, blocks, the lot) and adds
// its own part of the plan.

#include "content/city/city_plan.hpp"
#include "engine/core/random.hpp"

namespace content::city {

/// The four blocks beyond the perimeter streets that close the city off.
void addOuterBand(CityPlan& plan);
/// Buildings along the block's streets, lawns in the courtyard.
void fillBlock(const CityPlan& plan, CityBlock& block, engine::Random& random);
/// Lane lines, centre lines, stop lines and crossings on every street.
void markStreets(CityPlan& plan);
/// Parking bays, the figure-of-eight drift circles and the start box.
void markLot(CityPlan& plan);
/// Street lights and trees on the pavements, trees in the courtyards.
void placeStreetFurniture(CityPlan& plan, engine::Random& random);
/// Guardrails round the lot (open in the middle of each side), its lights.
void placeLotFurniture(CityPlan& plan);
/// Cash pickup points along the lanes and over the lot.
void placeCashMarkers(CityPlan& plan);
/// Far towers on the horizon.
void placeSkyline(CityPlan& plan, engine::Random& random);
/// Advert billboards on the pavements across the streets round the lot, clear of trees and lights.
void placeBillboards(CityPlan& plan);
/// Background traffic loops round the lot and round the city, both ways (and
/// across town when the layout asks), and the junctions where they meet.
void planTraffic(CityPlan& plan, const CityLayout& layout);
/// Aeroplanes crossing the sky.
void planFlights(CityPlan& plan);

}  // namespace content::city
