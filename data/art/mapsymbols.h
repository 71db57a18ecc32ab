// The map symbols and guide-map landmarks, each drawn centred in one white 32 x 32 cell.
#pragma once

#include "pixelcanvas.h"

class MapSymbols
{
public:
    enum class Symbol {
        // Offices and public buildings.
        CityOffice, TownOffice, GovernmentOffice, Court, TaxOffice, ProsecutorsOffice, ForestOffice,
        WeatherStation, PoliceStation, PoliceBox, FireStation, PostOffice, SelfDefenseForces, Hospital,
        HealthCentre, ElderlyHome, School, HighSchool, University, Library, Museum, SchoolBuilding,
        HospitalBuilding, CityHall, Stadium,
        // Worship and history.
        Shrine, Temple, Church, CastleRuins, CastleKeep, CastleWalls, HistoricSite, Monument,
        DisasterMonument, Cemetery,
        // Transport.
        StationBuilding, StationMark, SubwayStation, TrainStation, BusStop, Parking, GasStation,
        TrafficLight, Airport, Heliport, MajorPort, LocalPort, FishingPort, Lighthouse,
        // Marks for finding one's way.
        Here, HereTriangle, HerePin, NorthArrow,
        // Pictograms for visitors.
        Toilet, Hotel, Restaurant, Cafe, Shop, ShoppingCentre, ConvenienceStore, ConvenienceStoreVisitor,
        Bank, Atm, CurrencyExchange, PostOfficeVisitor, PoliceBoxVisitor, FirstAid, TouristInformation,
        TouristQuestions, FreeWifi, BaggageStorage, CoinLockers, Charging, RentalBicycle, Taxi,
        HotSpringVisitor, ArtGallery,
        // Land use and nature; the land-use marks are repeated so that they also fill an area.
        RicePaddy, Field, Orchard, MulberryField, TeaField, BroadleafForest, ConiferForest, BambooGrove,
        BambooGrass, PalmGrove, Wasteland, BroadleafTree, ConiferTree, Park, Mountain, Crater, HotSpring,
        // Industry and survey points.
        Factory, PowerPlant, Windmill, Chimney, OilWell, Mine, RadioTower, TriangulationPoint, BenchMark,
        GnssStation,
    };

    // `ink` colours the one-colour official symbols; pictorial ones keep their own colours.
    static void draw(PixelCanvas &canvas, Symbol symbol, QRgb ink = 0xff000000u);
    // A bold arrow pointing in one of eight directions, counted anticlockwise from east.
    static void arrow(PixelCanvas &canvas, int eighth, QRgb fill, QRgb outline);

private:
    static void badge(PixelCanvas &canvas, QRgb colour);
    // A mark repeated sparsely over the cell, or densely enough that one cell reads as an area; both
    // repeat seamlessly from cell to cell.
    static void scatter(PixelCanvas &canvas, const Bitmap &mark, QRgb colour);
    static void cover(PixelCanvas &canvas, const Bitmap &mark, QRgb colour);
    // The same with four large marks, for marks that only read when drawn large.
    static void plant(PixelCanvas &canvas, const Bitmap &mark, QRgb colour);
    static void port(PixelCanvas &canvas, QRgb ink, int stocks, bool solidHead);
    static void trainFront(PixelCanvas &canvas, int left, int top, int width, QRgb body, QRgb glass);
};
