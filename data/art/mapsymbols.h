// The map symbols and guide-map landmarks, each drawn centred in one white 32 x 32 cell.
#pragma once

#include "pixelcanvas.h"

class MapSymbols
{
public:
    enum class Symbol {
        CityOffice, TownOffice, PoliceStation, PoliceBox, FireStation, PostOffice,
        Hospital, HealthCentre, School, HighSchool, University, Library,
        Museum, Shrine, Temple, CastleRuins, Monument, HotSpring,
        Cemetery, Factory, Lighthouse, RadioTower, RicePaddy, Field,
        Orchard, BroadleafTree, ConiferTree, Park, Here, TrafficLight,
        ConvenienceStore, Bank, Hotel, Restaurant, Parking, GasStation,
        BusStop, Toilet, Shop, BroadleafForest, ConiferForest, TeaField,
        Church, Cafe, Mountain, HereTriangle, NorthArrow, StationBuilding,
        Court, TaxOffice, ElderlyHome, PowerPlant, Windmill, Airport,
        Port, Heliport, TriangulationPoint, BenchMark, HistoricSite,
        SchoolBuilding, HospitalBuilding, CityHall, Stadium, CastleKeep,
    };

    // `ink` colours the one-colour official symbols; pictorial ones keep their own colours.
    static void draw(PixelCanvas &canvas, Symbol symbol, QRgb ink = 0xff000000u);
    // A bold arrow pointing in one of eight directions, counted anticlockwise from east.
    static void arrow(PixelCanvas &canvas, int eighth, QRgb fill, QRgb outline);

private:
    static void badge(PixelCanvas &canvas, QRgb colour);
    static void scatter(PixelCanvas &canvas, const Bitmap &mark, QRgb colour);
};
