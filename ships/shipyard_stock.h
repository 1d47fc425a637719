#pragma once
// The shipyard stock of a town: thirteen words of its record, drawn again every year and at each
// arrival of the player, from a table of bounds by the town's size.
#include <array>
#include <cstdint>

constexpr int kYardStockRows = 13;
constexpr int kYardSizeBands = 5;
// The stock words: two counts of rowing boats, the ships of classes 0..5, then the arms.
constexpr int kYardStockBoats = 0;
constexpr int kYardStockBoatsAgain = 1;
constexpr int kYardStockFirstShip = 2;
constexpr int kYardStockFirstArm = 8;
constexpr int kYardStockMunitions = 12;

// Bounds of the draws, one row per stock word, one column per size band (below 500, 1000, 1500,
// 2000, and larger towns).
using ShipyardStockTable = std::array<std::array<int32_t, kYardSizeBands>, kYardStockRows>;
extern const ShipyardStockTable kShipyardStockTable;

// The size band of a town's population.
int Yard_StockColumn(uint16_t size);
// Draws the 13 stock words of a place (0..84); nothing for any other index.
void Yard_GenerateTownStock(int32_t town);
// The most a stock word can hold of its row: the row's largest bound. A saved word above it
// counts as that many.
uint16_t Yard_StockCap(int row, uint16_t word);
